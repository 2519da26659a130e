// The simulation: sample, instrument and map, and the parallel run over the detector cells.
#include "Simulation.h"

#include "DWBASimulation.h"
#include "Exceptions.h"
#include "IResolutionFunction2D.h"
#include "ISample.h"
#include "ISampleBuilder.h"
#include "MultiLayer.h"
#include "MultiLayerDWBASimulation.h"
#include "ProgramOptions.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <functional>
#include <sstream>
#include <thread>

namespace {
//! Copies shape, axes, values and mask of a map into another.
void copyMap(const OutputData<double>& from, OutputData<double>& to)
{
    to.clear();
    to.allocate(); // a map without axes still holds one value
    for (const IAxis* axis : from.getAxes())
        to.addAxis(*axis);
    for (size_t i = 0; i < from.getAllocatedSize(); ++i)
        to[i] = from[i];
    if (from.getMask())
        to.setMask(*from.getMask());
}

//! The bin edges of the cells centred on the values: half-way to the neighbours, half a step
//! beyond the outer values; a single value is a bin of no extent.
std::vector<double> binEdges(const std::vector<double>& centres)
{
    if (centres.size() == 1)
        return std::vector<double>(2, centres[0]);
    return IResolutionFunction2D::cellEdges(centres);
}

//! The detector cells as the distorted-wave calculation sees them, made on demand from tables of
//! the two axes so that a run allocates nothing per cell.
class PixelGrid {
public:
    PixelGrid(double k, double alpha_i, double phi_i, const std::vector<double>& phi,
              const std::vector<double>& alpha, bool point)
        : m_k(k), m_alpha_i(alpha_i), m_phi_i(phi_i), m_phi(phi), m_alpha(alpha), m_point(point),
          m_cos_phi_i(std::cos(phi_i)), m_sin_phi_i(std::sin(phi_i))
    {
        tabulate(phi, m_cos_phi, m_sin_phi);
        tabulate(alpha, m_cos_alpha, m_sin_alpha);
        // cos a - cos b = -2 sin((a + b)/2) sin((a - b)/2), sin a - sin b = 2 cos((a + b)/2)
        // sin((a - b)/2): the differences of k_i and k_f at every angle, without cancellation
        m_dcos_alpha.resize(alpha.size());
        for (size_t i = 0; i < alpha.size(); ++i)
            m_dcos_alpha[i] = -2.0 * std::sin(0.5 * (alpha_i + alpha[i])) * std::sin(0.5 * (alpha_i - alpha[i]));
        m_dcos_phi.resize(phi.size());
        m_dsin_phi.resize(phi.size());
        for (size_t i = 0; i < phi.size(); ++i) {
            const double half_difference = std::sin(0.5 * (phi_i - phi[i]));
            m_dcos_phi[i] = -2.0 * std::sin(0.5 * (phi_i + phi[i])) * half_difference;
            m_dsin_phi[i] = 2.0 * std::cos(0.5 * (phi_i + phi[i])) * half_difference;
        }
        if (!point) {
            tabulate(binEdges(phi), m_cos_phi_edge, m_sin_phi_edge);
            tabulate(binEdges(alpha), m_cos_alpha_edge, m_sin_alpha_edge);
        }
    }

    //! True if the grid was made from these arguments (see the constructor).
    bool isFor(double k, double alpha_i, double phi_i, const std::vector<double>& phi,
               const std::vector<double>& alpha, bool point) const
    {
        return k == m_k && alpha_i == m_alpha_i && phi_i == m_phi_i && point == m_point
               && phi == m_phi && alpha == m_alpha;
    }

    size_t size() const { return m_phi.size() * m_alpha.size(); }
    size_t phiSize() const { return m_phi.size(); }
    size_t alphaSize() const { return m_alpha.size(); }

    //! The cell index of the j-th cell when the cells are taken detector row by detector row
    //! (all phi_f of one alpha_f, then the next alpha_f): the cells of a row share their
    //! outgoing normal wave vector, and the form factors keep the parts that depend on it alone.
    size_t indexInRowOrder(size_t j) const
    {
        const size_t n_phi = m_phi.size();
        return (j % n_phi) * m_alpha.size() + j / n_phi;
    }

    //! Puts the values of the rows [ia_begin, ia_end) taken in row order (see indexInRowOrder)
    //! into the map's order; false if any of them is not finite.
    bool toMapOrder(const std::vector<double>& in_row_order, std::vector<double>& values,
                    size_t ia_begin, size_t ia_end) const
    {
        // in blocks of block x block cells, which stay in the cache while they are turned
        const size_t n_phi = m_phi.size(), n_alpha = m_alpha.size();
        const size_t block = 16;
        const double* from = in_row_order.data();
        double* to = values.data();
        for (size_t ia0 = ia_begin; ia0 < ia_end; ia0 += block) {
            const size_t ia1 = std::min(ia_end, ia0 + block);
            for (size_t ip0 = 0; ip0 < n_phi; ip0 += block) {
                const size_t ip1 = std::min(n_phi, ip0 + block);
                for (size_t ip = ip0; ip < ip1; ++ip)
                    for (size_t ia = ia0; ia < ia1; ++ia)
                        to[ip * n_alpha + ia] = from[ia * n_phi + ip];
            }
        }
        bool finite = true;
        for (size_t j = ia_begin * n_phi; j < ia_end * n_phi; ++j)
            finite &= std::isfinite(from[j]);
        return finite;
    }

    void fill(size_t index, DetectorPixel& px) const
    {
        fill(index / m_alpha.size(), index % m_alpha.size(), px);
    }

    //! The cell at phi_f index ip and alpha_f index ia.
    void fill(size_t ip, size_t ia, DetectorPixel& px) const
    {
        px.phi_f = m_phi[ip];
        px.alpha_f = m_alpha[ia];
        px.alpha_index = ia;
        px.k_f_mid = wave(m_cos_alpha[ia], m_sin_alpha[ia], m_cos_phi[ip], m_sin_phi[ip]);
        // q_par = k (cos a_i cos p_i - cos a_f cos p_f, cos a_i sin p_i - cos a_f sin p_f)
        px.has_q_par = true;
        px.q_x = m_k * (m_dcos_alpha[ia] * m_cos_phi_i + m_cos_alpha[ia] * m_dcos_phi[ip]);
        px.q_y = m_k * (m_dcos_alpha[ia] * m_sin_phi_i + m_cos_alpha[ia] * m_dsin_phi[ip]);
        if (m_point) {
            px.k_f_bin.m_q_lower = px.k_f_mid;
            px.k_f_bin.m_q_upper = px.k_f_mid;
        } else {
            px.k_f_bin.m_q_lower = wave(m_cos_alpha_edge[ia], m_sin_alpha_edge[ia],
                                        m_cos_phi_edge[ip], m_sin_phi_edge[ip]);
            px.k_f_bin.m_q_upper = wave(m_cos_alpha_edge[ia + 1], m_sin_alpha_edge[ia + 1],
                                        m_cos_phi_edge[ip + 1], m_sin_phi_edge[ip + 1]);
        }
    }

private:
    static void tabulate(const std::vector<double>& angles, std::vector<double>& c,
                         std::vector<double>& s)
    {
        c.resize(angles.size());
        s.resize(angles.size());
        for (size_t i = 0; i < angles.size(); ++i) {
            c[i] = std::cos(angles[i]);
            s[i] = std::sin(angles[i]);
        }
    }
    //! The vacuum wave vector k (cos a cos p, cos a sin p, sin a).
    cvector_t wave(double ca, double sa, double cp, double sp) const
    {
        return cvector_t(m_k * ca * cp, m_k * ca * sp, m_k * sa);
    }

    double m_k, m_alpha_i, m_phi_i;
    std::vector<double> m_phi;
    std::vector<double> m_alpha;
    bool m_point;
    std::vector<double> m_cos_phi, m_sin_phi, m_cos_alpha, m_sin_alpha;
    std::vector<double> m_cos_phi_edge, m_sin_phi_edge, m_cos_alpha_edge, m_sin_alpha_edge;
    double m_cos_phi_i, m_sin_phi_i;
    std::vector<double> m_dcos_alpha;          //!< cos alpha_i - cos alpha_f
    std::vector<double> m_dcos_phi, m_dsin_phi; //!< cos phi_i - cos phi_f, sin phi_i - sin phi_f
};

//! Runs chunk(c) for every c in [0, n_chunks) on up to max_threads threads, the chunks handed
//! out as the threads ask for them; a failure in any thread is thrown here once all threads have
//! stopped (the chunks not yet begun are then left out).
template <class ChunkBody>
void runInChunks(size_t n_chunks, size_t max_threads, const ChunkBody& chunk)
{
    const size_t n_threads = std::max<size_t>(1, std::min<size_t>(max_threads, n_chunks));
    // The chunk counter has a cache line of its own: every thread writes it, and a thread that
    // read its constants from a line next to it would miss the cache on every cell.
    struct alignas(64) ChunkCounter {
        std::atomic<size_t> next{0};
        char padding[64 - sizeof(std::atomic<size_t>)];
    };
    ChunkCounter next_chunk;
    std::atomic<bool> failed(false);
    std::exception_ptr error;
    std::mutex error_mutex;
    auto worker = [&]() {
        try {
            while (!failed.load(std::memory_order_relaxed)) {
                const size_t c = next_chunk.next.fetch_add(1, std::memory_order_relaxed);
                if (c >= n_chunks)
                    break;
                chunk(c);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(error_mutex);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
    };
    if (n_threads == 1)
        worker();
    else
        WorkerPool::instance().run(n_threads, worker);
    if (error)
        std::rethrow_exception(error);
}

//! The value of every cell on up to max_threads threads, in the map's order; a failure in any
//! thread is thrown here once all threads have stopped. False if any value is not finite.
bool evaluatePixels(const DWBASimulation& dwba, const PixelGrid& grid, std::vector<double>& values,
                    std::vector<double>& in_row_order, size_t max_threads)
{
    const size_t n_pixels = grid.size();
    const size_t n_phi = grid.phiSize();
    // Chunks of cells are handed out as the threads ask for them; each cell is computed by one
    // thread from its own inputs only, so the map does not depend on the number of threads.
    const size_t chunk = 64;
    const size_t n_chunks = (n_pixels + chunk - 1) / chunk;
    // the threads write the cells in the order they compute them (each its own stretch of
    // memory), and the map is put back into its own order at the end
    in_row_order.resize(n_pixels);
    double* const row_order_data = in_row_order.data();
    runInChunks(n_chunks, max_threads, [&](size_t c) {
        // the constants in the thread's own variables, not read through the references
        const size_t n_row = n_phi;
        double* const out = row_order_data;
        const size_t end = std::min(n_pixels, (c + 1) * chunk);
        DetectorPixel pixel;
        // cell j of the row order is (ip, ia) = (j % n_phi, j / n_phi)
        size_t ia = (c * chunk) / n_row, ip = (c * chunk) % n_row;
        for (size_t j = c * chunk; j < end; ++j) {
            grid.fill(ip, ia, pixel);
            out[j] = dwba.evaluate(pixel);
            if (++ip == n_row) {
                ip = 0;
                ++ia;
            }
        }
    });
    // the map's order, a block of rows to a chunk (on the threads: the rows are in their caches)
    const size_t n_alpha = grid.alphaSize(), rows_per_chunk = 16;
    std::atomic<bool> finite(true);
    runInChunks((n_alpha + rows_per_chunk - 1) / rows_per_chunk, max_threads, [&](size_t c) {
        if (!grid.toMapOrder(in_row_order, values, c * rows_per_chunk,
                             std::min(n_alpha, (c + 1) * rows_per_chunk)))
            finite.store(false, std::memory_order_relaxed);
    });
    return finite.load();
}

} // namespace

//! The detector cells' tables of the last run: made again only when beam or detector change.
struct Simulation::CellTables : PixelGrid {
    using PixelGrid::PixelGrid;
};

void SimulationParameters::checkValues() const
{
    const char* field = nullptr;
    int value = 0;
    if (me_framework != DWBA && me_framework != BA) {
        field = "framework";
        value = me_framework;
    } else if (me_if_approx < DA || me_if_approx > ISGISAXSMOR) {
        field = "interference approximation";
        value = me_if_approx;
    } else if (me_lattice_type != NONE && me_lattice_type != LATTICE) {
        field = "lattice type";
        value = me_lattice_type;
    }
    if (field) {
        std::ostringstream msg;
        msg << "SimulationParameters::checkValues() -> Error! The " << field << " field is " << value
            << "; allowed: framework 0 (DWBA) or 1 (BA), interference approximation 0 (DA), 1 (LMA), "
               "2 (SSCA) or 3 (morphology), lattice type 0 or 1.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
}

Simulation::Simulation()
    : IParameterized("Simulation"), mp_sample_builder(nullptr),
      mp_options(nullptr), m_n_threads(0), m_normalizable(false), m_run_alpha_i(0.0),
      m_run_point_cells(false)
{
    init_parameters();
}

Simulation::Simulation(const ProgramOptions* p_options) : Simulation()
{
    mp_options = p_options;
    if (p_options && p_options->find("threads")) {
        try {
            setNumberOfThreads((*p_options)["threads"].as<int>());
        } catch (const boost::bad_any_cast&) {
            throw Exceptions::RuntimeErrorException(
                "Simulation::Simulation() -> Error! The option 'threads' is not an integer.");
        }
    }
}

Simulation::Simulation(const Simulation& other)
    : IParameterized(other), ICloneable(), m_sim_params(other.m_sim_params),
      mp_sample(other.mp_sample ? other.mp_sample->clone() : nullptr),
      mp_sample_builder(other.mp_sample_builder), m_instrument(other.m_instrument),
      mp_options(other.mp_options), m_n_threads(other.m_n_threads),
      m_normalizable(other.m_normalizable), m_run_alpha_i(other.m_run_alpha_i),
      m_run_point_cells(other.m_run_point_cells)
{
    copyMap(other.m_intensity_map, m_intensity_map);
    init_parameters();
}

Simulation::~Simulation() = default;

Simulation* Simulation::clone() const
{
    return new Simulation(*this);
}

void Simulation::init_parameters()
{
    getParameterPool()->clear();
}

void Simulation::setSample(const ISample& sample)
{
    mp_sample.reset(sample.clone());
    mp_sample_builder = nullptr;
}

void Simulation::setSampleBuilder(ISampleBuilder* p_sample_builder)
{
    mp_sample_builder = p_sample_builder;
}

void Simulation::setDetectorParameters(size_t n_phi, double phi_min, double phi_max,
                                       size_t n_alpha, double alpha_min, double alpha_max,
                                       bool isgisaxs_style)
{
    m_instrument.getDetector().setDetectorParameters(n_phi, phi_min, phi_max, n_alpha, alpha_min,
                                                     alpha_max, isgisaxs_style);
    updateIntensityMapAxes();
}

void Simulation::setDetectorParameters(const OutputData<double>& output_data)
{
    m_instrument.getDetector().setDetectorAxes(output_data);
    updateIntensityMapAxes();
}

void Simulation::setDetectorResolutionFunction(IResolutionFunction2D* p_resolution_function)
{
    m_instrument.getDetector().setDetectorResolutionFunction(p_resolution_function);
}

void Simulation::setBeamParameters(double lambda, double alpha_i, double phi_i)
{
    m_instrument.getBeam().setParameters(lambda, alpha_i, phi_i);
}

void Simulation::setBeamIntensity(double intensity)
{
    m_instrument.getBeam().setIntensity(intensity);
}

void Simulation::setNumberOfThreads(int n_threads)
{
    if (n_threads < 0) {
        std::ostringstream msg;
        msg << "Simulation::setNumberOfThreads() -> Error! The number of threads must be 0 (as many "
               "as the hardware offers) or more, not "
            << n_threads << ".";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    m_n_threads = n_threads;
}

namespace {
std::atomic<int> g_thread_limit{0};
}

void Simulation::setThreadLimit(int n_threads)
{
    if (n_threads < 0)
        throw Exceptions::RuntimeErrorException(
            "Simulation::setThreadLimit() -> Error! The limit must be 0 (none) or more, not "
            + std::to_string(n_threads) + ".");
    g_thread_limit = n_threads;
}

int Simulation::getNumberOfThreads() const
{
    // asked once: the system answers from a file, which costs as much as a small map's set-up
    static const unsigned hw = std::thread::hardware_concurrency();
    const int wanted = m_n_threads > 0 ? m_n_threads : hw > 0 ? static_cast<int>(hw) : 1;
    const int limit = g_thread_limit;
    return limit > 0 ? std::min(wanted, limit) : wanted;
}

void Simulation::updateIntensityMapAxes()
{
    const Detector& detector = m_instrument.getDetector();
    m_intensity_map.clear();
    for (size_t i = 0; i < detector.getDimension(); ++i)
        m_intensity_map.addAxis(detector.getAxis(i));
    m_intensity_map.setAll(0.0);
    m_normalizable = false;
}

void Simulation::runSimulation()
{
    // Set-up checks, before anything is changed.
    const Beam& beam = m_instrument.getBeam();
    const Detector& detector = m_instrument.getDetector();
    beam.checkParameters();
    detector.checkAxes();
    m_sim_params.checkValues();

    if (mp_sample_builder) {
        std::unique_ptr<ISample> p_new(mp_sample_builder->buildSample());
        if (!p_new)
            throw Exceptions::NullPointerException(
                "Simulation::runSimulation() -> Error! The sample builder returned no sample.");
        mp_sample = std::move(p_new);
    }
    if (!mp_sample)
        throw Exceptions::NullPointerException(
            "Simulation::runSimulation() -> Error! No sample defined: call setSample() or "
            "setSampleBuilder() first.");

    std::unique_ptr<DWBASimulation> p_dwba(mp_sample->createDWBASimulation());
    if (!p_dwba) {
        const MultiLayer* p_multilayer = dynamic_cast<const MultiLayer*>(mp_sample.get());
        if (!p_multilayer)
            throw Exceptions::LogicErrorException(
                "Simulation::runSimulation() -> Error! The sample '" + mp_sample->getName()
                + "' is not a MultiLayer and has no distorted-wave simulation of its own.");
        p_dwba.reset(new MultiLayerDWBASimulation(*p_multilayer));
    }

    // The beam and the detector cells.
    const std::vector<double> phi = detector.getAxisValues(0);
    const std::vector<double> alpha = detector.getAxisValues(1);
    DWBASimulationContext context;
    context.wavelength = beam.getWavelength();
    context.alpha_i = beam.getAlpha();
    context.phi_i = beam.getPhi();
    context.k_i = beam.getCentralK();
    context.alpha_f = alpha;
    context.sim_params = m_sim_params;
    const size_t n_threads = static_cast<size_t>(getNumberOfThreads());
    // the set-up's loops over the detector rows (Fresnel coefficients, row factors) on the
    // run's threads too, a few rows to a chunk
    context.for_each = [n_threads](size_t n, const std::function<void(size_t)>& body) {
        const size_t rows_per_chunk = 4;
        runInChunks((n + rows_per_chunk - 1) / rows_per_chunk, n_threads, [&](size_t c) {
            const size_t end = std::min(n, (c + 1) * rows_per_chunk);
            for (size_t i = c * rows_per_chunk; i < end; ++i)
                body(i);
        });
    };
    p_dwba->init(context);

    const double k = beam.getWavenumber();
    if (!mp_cell_tables
        || !mp_cell_tables->isFor(k, beam.getAlpha(), beam.getPhi(), phi, alpha, detector.isIsgisaxsStyle()))
        mp_cell_tables.reset(
            new CellTables(k, beam.getAlpha(), beam.getPhi(), phi, alpha, detector.isIsgisaxsStyle()));
    const PixelGrid& grid = *mp_cell_tables;
    std::vector<double>& values = m_cell_values;
    values.resize(grid.size());
    const bool finite = evaluatePixels(*p_dwba, grid, values, m_cells_in_row_order, n_threads);
    for (size_t i = 0; !finite && i < values.size(); ++i)
        if (!std::isfinite(values[i])) {
            std::ostringstream msg;
            msg << "Simulation::runSimulation() -> Error! The intensity at phi_f = "
                << phi[i / alpha.size()] << ", alpha_f = " << alpha[i % alpha.size()] << " is "
                << values[i] << "; the map is left unchanged.";
            throw Exceptions::RuntimeErrorException(msg.str());
        }
    detector.applyDetectorResolution(values);
    const double intensity = beam.getIntensity();

    if (m_intensity_map.getRank() != 2 || m_intensity_map.getAllocatedSize() != values.size())
        updateIntensityMapAxes();
    // into the map with the beam's intensity, a stretch to a chunk on the run's threads
    const size_t stretch = 4096;
    runInChunks((values.size() + stretch - 1) / stretch, n_threads, [&](size_t c) {
        const size_t end = std::min(values.size(), (c + 1) * stretch);
        for (size_t i = c * stretch; i < end; ++i)
            m_intensity_map[i] = intensity != 1.0 ? values[i] * intensity : values[i];
    });
    m_normalizable = true;
    m_run_alpha_i = beam.getAlpha();
    m_run_point_cells = detector.isIsgisaxsStyle();
}

void Simulation::normalize()
{
    if (!m_normalizable || m_intensity_map.getRank() != 2)
        return;
    const double sin_alpha_i = std::fabs(std::sin(m_run_alpha_i));
    if (!(sin_alpha_i > 0.0)) {
        std::ostringstream msg;
        msg << "Simulation::normalize() -> Error! The run's alpha_i is " << m_run_alpha_i
            << " rad: a beam parallel to the surface lights a footprint without bound, so the "
               "counts per cell are not defined; the map is left as the run made it.";
        throw Exceptions::RuntimeErrorException(msg.str());
    }
    std::vector<double> axis_values[2];
    for (size_t a = 0; a < 2; ++a) {
        const IAxis& axis = *m_intensity_map.getAxes()[a];
        for (size_t i = 0; i < axis.getSize(); ++i)
            axis_values[a].push_back(axis[i]);
    }
    const std::vector<double> solid_angle =
        Detector::cellSolidAngles(axis_values[0], axis_values[1], m_run_point_cells);
    if (solid_angle.size() != m_intensity_map.getAllocatedSize())
        return;
    for (size_t i = 0; i < solid_angle.size(); ++i)
        m_intensity_map[i] *= solid_angle[i] / sin_alpha_i;
    m_normalizable = false;
}

std::string Simulation::addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number) const
{
    std::string new_path = IParameterized::addParametersToExternalPool(path, external_pool, copy_number);
    m_instrument.addParametersToExternalPool(new_path, external_pool, -1);
    if (mp_sample_builder)
        mp_sample_builder->addParametersToExternalPool(new_path, external_pool, -1);
    else if (mp_sample)
        mp_sample->addParametersToExternalPool(new_path, external_pool, -1);
    return new_path;
}
