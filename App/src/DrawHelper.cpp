#include "DrawHelper.h"

#include "Crystal.h"
#include "Exceptions.h"
#include "FormFactorFullSphere.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "LatticeBasis.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleDecoration.h"

#include "TBox.h"
#include "TCanvas.h"
#include "TDatime.h"
#include "TEveArrow.h"
#include "TEveGeoShape.h"
#include "TEveManager.h"
#include "TGLViewer.h"
#include "TGeoSphere.h"
#include "TH1F.h"
#include "TFile.h"
#include "TLatex.h"
#include "TLine.h"
#include "TPad.h"
#include "TROOT.h"
#include "TSeqCollection.h"
#include "TStyle.h"

#include "Painting/PadPaint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>

ClassImp(DrawHelper)

DrawHelper::DrawHelper() : m_default_canvas_xsize(1024), m_default_canvas_ysize(768) {}

DrawHelper::~DrawHelper() {}

void DrawHelper::SetStyle()
{
    TStyle* scattering = new TStyle("Scattering", "Scattering style");
    scattering->SetFrameBorderMode(0);
    scattering->SetFrameFillColor(0);
    scattering->SetCanvasBorderMode(0);
    scattering->SetCanvasColor(0);
    scattering->SetPadBorderMode(0);
    scattering->SetPadColor(0);
    scattering->SetStatColor(0);
    scattering->SetPaperSize(20, 26);
    scattering->SetPadTopMargin(0.1);
    scattering->SetPadRightMargin(0.1);
    scattering->SetPadBottomMargin(0.1);
    scattering->SetPadLeftMargin(0.1);
    scattering->SetTextFont(42);
    scattering->SetTextSize(0.05);
    for (const char* axis : {"x", "y", "z"}) {
        scattering->SetLabelFont(42, axis);
        scattering->SetTitleFont(42, axis);
        scattering->SetTitleSize(0.05, axis);
    }
    scattering->SetLabelSize(0.05, "x");
    scattering->SetLabelSize(0.05, "y");
    scattering->SetLabelSize(0.04, "z");
    scattering->SetMarkerStyle(20);
    scattering->SetMarkerSize(0.2);
    scattering->SetHistLineWidth(2);
    scattering->SetLineStyleString(2, "[12 12]");
    scattering->SetFuncWidth(1);
    scattering->SetOptTitle(1);
    scattering->SetOptStat(1);
    scattering->SetOptFit(0);
    scattering->SetPadTickX(1);
    scattering->SetPadTickY(1);

    gROOT->SetStyle("Scattering");
    gROOT->ForceStyle();
}

TCanvas* DrawHelper::createAndRegisterCanvas(std::string name, std::string title, int xsize,
                                             int ysize)
{
    if (xsize == 0)
        xsize = m_default_canvas_xsize;
    if (ysize == 0)
        ysize = m_default_canvas_ysize;
    TCanvas* canvas = new TCanvas(name.c_str(), title.c_str(), xsize, ysize);
    SetMagnifier(canvas);
    m_registered_canvases.push_back(canvas);
    m_registered_names.push_back(canvas->GetName());
    return canvas;
}

void DrawHelper::deleteRegisteredCanvas(TCanvas* canvas)
{
    for (size_t k = 0; k < m_registered_canvases.size(); ++k)
        if (m_registered_canvases[k] == canvas) {
            m_registered_canvases.erase(m_registered_canvases.begin() + k);
            m_registered_names.erase(m_registered_names.begin() + k);
            break;
        }
    delete canvas;
}

namespace {

const char magnifier_signal[] = "ProcessedEvent(Int_t,Int_t,Int_t,TObject*)";
const char magnifier_slot[] = "ExecuteMagnifier(int,int,int,TObject*)";

//! The canvas whose signal is being delivered: gTQSender, when it is a canvas ROOT still lists
//! (it is compared, never followed, before that).
TCanvas* senderCanvas()
{
    if (!gTQSender)
        return nullptr;
    const TSeqCollection* canvases = gROOT->GetListOfCanvases();
    for (Int_t i = 0; canvases && i < canvases->GetSize(); ++i) {
        TCanvas* canvas = dynamic_cast<TCanvas*>(canvases->At(i));
        if (canvas && static_cast<void*>(canvas) == gTQSender)
            return canvas;
    }
    return nullptr;
}

} // namespace

void DrawHelper::SetMagnifier(TCanvas* c)
{
    static const bool slot_registered =
        TQObject::RegisterSlot<DrawHelper>("DrawHelper", "ExecuteMagnifier",
                                           &DrawHelper::ExecuteMagnifier);
    (void)slot_registered;
    if (!c)
        return;
    // One connection per canvas, however often it is given: each would open another copy.
    c->Disconnect(magnifier_signal, this, magnifier_slot);
    c->Connect(magnifier_signal, "DrawHelper", this, magnifier_slot);
}

void DrawHelper::ExecuteMagnifier(Int_t event, Int_t px, Int_t py, TObject*)
{
    if (event != kButton1Double)
        return;
    TCanvas* canvas = senderCanvas();
    if (!canvas)
        return;
    // The deepest pad at the position: a sub-pad, or the canvas itself between its sub-pads.
    TPad* picked = canvas->Pick(px, py);
    TPad* clone = picked ? dynamic_cast<TPad*>(picked->Clone()) : nullptr;
    if (!clone)
        return;
    clone->SetPad(0, 0, 1, 1);

    const std::string name =
        std::string(canvas->GetTitle()) + "_" + std::to_string(static_cast<long long>(std::time(nullptr)));
    TCanvas* magnified = new TCanvas(name.c_str(), name.c_str(), 1024, 768);
    magnified->cd();
    clone->SetEditable(kTRUE);
    clone->Draw();
    clone->Modified();
    clone->Update();
    magnified->RaiseWindow();
}

std::vector<TCanvas*> DrawHelper::getLiveCanvases() const
{
    // ROOT takes a canvas out of its list when the canvas is deleted: a registered pointer that is
    // no longer in the list is compared, never followed.
    std::vector<TCanvas*> live;
    const TSeqCollection* canvases = gROOT->GetListOfCanvases();
    for (size_t k = 0; k < m_registered_canvases.size(); ++k) {
        TCanvas* canvas = m_registered_canvases[k];
        bool exists = false;
        for (Int_t i = 0; canvases && !exists && i < canvases->GetSize(); ++i)
            exists = dynamic_cast<TCanvas*>(canvases->At(i)) == canvas;
        // A canvas made later at the address of a deleted one carries another name.
        if (exists && m_registered_names[k] == canvas->GetName())
            live.push_back(canvas);
    }
    return live;
}

namespace {

//! An empty file "./.<stem>.XXXXXX<ending>" of a name no other call gets: where one half of the
//! report is written before it takes its name. Empty when it could not be made.
std::string makeTemporary(const std::string& stem, const std::string& ending)
{
    std::string name = "./." + stem + ".XXXXXX" + ending;
    const int fd = ::mkstemps(&name[0], static_cast<int>(ending.size()));
    if (fd < 0)
        return std::string();
    // mkstemps makes the file private (0600); a report is an ordinary file of the working
    // directory and takes the mode any new file gets there (0666 less the umask).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return name;
}

//! Gives the complete file `temporary` the name `final_name` unless that name is taken: 0, or
//! EEXIST when taken, or the errno of the failure. The temporary stays.
int publishUnlessTaken(const std::string& temporary, const std::string& final_name)
{
    if (::link(temporary.c_str(), final_name.c_str()) == 0)
        return 0;
    const int error = errno;
    if (error == EEXIST)
        return EEXIST;
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS)
        return error;
    // No hard links on this file system: claim the name, then rename onto the claim.
    const int fd = ::open(final_name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return errno;
    ::close(fd);
    if (::rename(temporary.c_str(), final_name.c_str()) != 0) {
        const int rename_error = errno;
        ::unlink(final_name.c_str());
        return rename_error;
    }
    return 0;
}

bool nonEmptyFile(const std::string& name)
{
    struct stat info;
    return !name.empty() && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)
           && info.st_size > 0;
}

void reportWriteError(const std::string& name, const std::string& why)
{
    std::cout.flush();
    std::cerr << "DrawHelper::saveReport() -> Error! File '" << name << "' could not be written"
              << (why.empty() ? "" : ": " + why) << "." << std::endl;
}

} // namespace

bool DrawHelper::saveReport()
{
    TDatime now;
    const std::string sql_time = now.AsSQLString();
    std::cout << sql_time << std::endl;
    std::string stamp;
    for (char c : sql_time) {
        if (c == ' ')
            stamp += '_';
        else if (c != ':')
            stamp += c;
    }
    const std::string stem = "report_" + stamp;
    const std::string pdf_name = "./" + stem + ".pdf";
    const std::string root_name = "./" + stem + ".root";

    const std::vector<TCanvas*> canvases = getLiveCanvases();
    if (canvases.size() < m_registered_canvases.size()) {
        std::cout.flush();
        std::cerr << "DrawHelper::saveReport() -> Warning! "
                  << m_registered_canvases.size() - canvases.size()
                  << " of the registered canvases no longer exist and are left out of the report."
                  << std::endl;
    }

    // Both halves are written aside and take their names only when complete, so that a name
    // only ever shows a whole report, and a report already there is never replaced.
    const bool with_pdf = !canvases.empty();
    bool pdf_ok = false;
    std::string pdf_temporary;
    if (!with_pdf) {
        std::cout << "DrawHelper::saveReport() -> Info. No registered canvas to write, file '"
                  << pdf_name << "' is not created." << std::endl;
    } else {
        pdf_temporary = makeTemporary(stem, ".pdf");
        if (pdf_temporary.empty()) {
            reportWriteError(pdf_name, std::strerror(errno));
        } else {
            pdf_ok = writeReportPdf(pdf_temporary, canvases) && nonEmptyFile(pdf_temporary);
            if (!pdf_ok)
                reportWriteError(pdf_name, "");
        }
    }
    // The ROOT file is written whether or not the PDF could be: each holds the whole report.
    std::string root_temporary = makeTemporary(stem, ".root");
    bool root_ok = false;
    if (root_temporary.empty())
        reportWriteError(root_name, std::strerror(errno));
    else if (!(root_ok = writeReportRootFile(root_temporary, canvases)))
        reportWriteError(root_name, "");

    // The first free name for the halves that were written: report_<time>, then _2, _3, ...
    std::string published_pdf, published_root;
    for (int n = 1; n <= 1000 && (pdf_ok || root_ok); ++n) {
        const std::string base = "./" + stem + (n > 1 ? "_" + std::to_string(n) : "");
        int error = 0;
        if (pdf_ok) {
            error = publishUnlessTaken(pdf_temporary, base + ".pdf");
            if (error == 0)
                published_pdf = base + ".pdf";
        }
        if (error == 0 && root_ok) {
            error = publishUnlessTaken(root_temporary, base + ".root");
            if (error == 0) {
                published_root = base + ".root";
            } else if (!published_pdf.empty()) {
                // the halves keep one name: the PDF goes back aside for the next name
                ::rename(published_pdf.c_str(), pdf_temporary.c_str());
                published_pdf.clear();
            }
        }
        if (error == EEXIST)
            continue;
        if (error != 0) {
            reportWriteError(pdf_ok ? base + ".pdf" : base + ".root", std::strerror(error));
            pdf_ok = root_ok = false;
        }
        if (n > 1 && error == 0) {
            std::cout.flush();
            std::cerr << "DrawHelper::saveReport() -> Warning! A report named '" << stem
                      << "' exists already: this one is written as '" << base.substr(2) << "'."
                      << std::endl;
        }
        break;
    }
    if ((pdf_ok && published_pdf.empty()) || (root_ok && published_root.empty())) {
        reportWriteError(with_pdf ? pdf_name : root_name, "no free name for the report");
        pdf_ok = root_ok = false;
    }
    for (const std::string& temporary : {pdf_temporary, root_temporary})
        if (!temporary.empty())
            ::unlink(temporary.c_str());
    if (!published_pdf.empty())
        std::cout << "DrawHelper::saveReport() -> File '" << published_pdf << "' is created"
                  << std::endl;
    if (!published_root.empty())
        std::cout << "DrawHelper::saveReport() -> File '" << published_root << "' is created"
                  << std::endl;
    return (pdf_ok || !with_pdf) && root_ok;
}

bool DrawHelper::writeReportPdf(const std::string& pdf_name, const std::vector<TCanvas*>& canvases)
{
    TVirtualPad* previous_pad = gPad;
    TCanvas* master = new TCanvas("cmaster", "cmaster", m_default_canvas_xsize,
                                  m_default_canvas_ysize);
    bool ok = Painting::PrintPad(master, pdf_name + "[", "");
    for (TCanvas* canvas : canvases) {
        // Each page holds only the current canvas's header and content.
        master->Clear();
        master->cd();
        TPad* header = new TPad("headerpad", "headerpad", 0.05, 0.95, 0.95, 1.0, -1, -1, -2);
        header->Draw();
        header->cd();
        TLatex text;
        text.SetNDC();
        text.SetTextSize(0.4);
        text.DrawLatex(0.002, 0.1,
                       (std::string(canvas->GetName()) + ":    " + canvas->GetTitle()).c_str());

        master->cd();
        TPad* main_pad = new TPad("main_pad", "main_pad", 0.05, 0, 0.95, 0.95, -1, -1, -2);
        main_pad->Draw();
        main_pad->cd();
        canvas->DrawClonePad();
        ok = ok && Painting::PrintPad(master, pdf_name, "");
    }
    ok = Painting::PrintPad(master, pdf_name + "]", "") && ok;
    if (previous_pad)
        previous_pad->cd();
    return ok;
}

bool DrawHelper::writeReportRootFile(const std::string& root_name,
                                     const std::vector<TCanvas*>& canvases)
{
    TDirectory* previous_directory = gDirectory;
    bool ok = false;
    {
        TFile file(root_name.c_str(), "RECREATE", "", 1);
        if (file.IsOpen()) {
            ok = true;
            for (TCanvas* canvas : canvases)
                ok = file.WriteTObject(canvas, canvas->GetName()) > 0 && ok;
            file.Close();
        }
    }
    gDirectory = previous_directory;
    return ok && nonEmptyFile(root_name);
}

void DrawHelper::SaveReportPDFObsolete()
{
    const std::string pdf_name = "report.pdf";
    TVirtualPad* previous_pad = gPad;
    // The canvases to print, taken before the master joins ROOT's list.
    std::vector<TCanvas*> canvases;
    const TSeqCollection* list = gROOT->GetListOfCanvases();
    for (Int_t i = 0; list && i < list->GetSize(); ++i) {
        TCanvas* canvas = dynamic_cast<TCanvas*>(list->At(i));
        if (!canvas)
            break;
        if (std::string(canvas->GetName()) != "cmaster")
            canvases.push_back(canvas);
    }

    TCanvas* master = new TCanvas("cmaster", "cmaster", 768, 1024);
    master->Print((pdf_name + "[").c_str());
    for (TCanvas* canvas : canvases) {
        // The canvas keeps its aspect ratio on the portrait page, centred.
        const double w = canvas->GetWw();
        const double h = canvas->GetWh();
        double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
        if (w < h) {
            const double c = (w * 1024. / h) / 768.;
            x1 = (1. - c) / 2.;
            x2 = x1 + c;
        } else {
            const double c = (h * 768. / w) / 1024.;
            y1 = (1. - c) / 2.;
            y2 = y1 + c;
        }
        master->Clear();
        master->cd();
        TPad* pad = new TPad("tmppad", "tmppad", x1, y1, x2, y2, -1, -1, -2);
        pad->Draw();
        pad->cd();
        canvas->DrawClonePad();
        master->Print(pdf_name.c_str());
    }
    master->Print((pdf_name + "]").c_str());
    if (previous_pad)
        previous_pad->cd();
}

void DrawHelper::DrawMultilayer(const MultiLayer* sample)
{
    const size_t nlayers = sample->getNumberOfLayers();
    if (nlayers == 0)
        return;
    if (!gPad)
        throw Exceptions::NullPointerException(
            "DrawHelper::DrawMultilayer() -> Error! No canvas exists.");

    // The depth of the stack sets the scale of the sketch; a stack without depth (a single
    // layer) is drawn on a scale of 1 nm so that its layer still shows.
    double b = std::fabs(sample->getLayerBottomZ(nlayers - 1) - sample->getLayerBottomZ(0));
    if (b == 0)
        b = 1.0;

    TH1F* frame = gPad->DrawFrame(-b, -2 * b, b, b, "");
    frame->GetXaxis()->SetTitle("X, [nm]");
    frame->GetYaxis()->SetTitle("Y, [nm]");
    frame->GetYaxis()->SetTitleOffset(1.4);

    TLine interface_line;
    interface_line.SetLineColor(632);
    interface_line.SetLineStyle(3);
    interface_line.SetLineWidth(1);
    TBox layer_box;
    layer_box.SetFillStyle(1001);
    TLatex material_text;
    material_text.SetNDC(false);
    material_text.SetTextAlign(12);
    material_text.SetTextSize(0.04);

    // Fixed colours for the two named media; every other material name takes the next colour of
    // the list the first time it occurs, and the list starts again when it is used up.
    std::map<std::string, int> colors = {{"substrate", 795}, {"ambience", 422}};
    const std::vector<int> free_colors = {800, 861, 871, 434, 886, 633, 797, 591};
    size_t next_color = 0;

    for (size_t i = 0; i < nlayers; ++i) {
        const Layer* layer = sample->getLayer(i);
        const double z = sample->getLayerBottomZ(i);
        double y1 = z;
        double y2 = z + layer->getThickness();
        if (i == 0)
            y2 = z + 0.3 * b;
        if (i == nlayers - 1) {
            y2 = z;
            y1 = z - 0.3 * b;
        }

        const std::string material_name = layer->getMaterial()->getName();
        auto found = colors.find(material_name);
        if (found == colors.end())
            found = colors
                        .insert(std::make_pair(material_name,
                                               free_colors[next_color++ % free_colors.size()]))
                        .first;
        layer_box.SetFillColor(found->second);
        layer_box.DrawBox(-b / 2., y1 + 0.01 * b, b / 2., y2 - 0.01 * b);
        material_text.DrawLatex(b / 2. + 0.01 * b, (y1 + y2) / 2., material_name.c_str());
        if (sample->getLayerBottomInterface(i))
            interface_line.DrawLine(-b / 2., y1, b / 2., y1);
    }
    gPad->Update();
}

void DrawHelper::DrawMesoCrystal(const MultiLayer* sample)
{
    // The view is opened before the sample is looked at, so a sample of another make still leaves
    // it open. Signal handling stays as it is: a crash while drawing is reported as any other.
    TEveManager::Create(kTRUE, "FIV");
    if (!sample)
        throw Exceptions::NullPointerException("DrawHelper::DrawMesoCrystal() -> Error! No sample.");

    const LayerDecorator* layer_decor = dynamic_cast<const LayerDecorator*>(sample->getLayer(1));
    if (!layer_decor)
        throw Exceptions::RuntimeErrorException("DrawHelper::DrawMesoCrystal() -> layer_decor panic");
    const ParticleDecoration* decoration = layer_decor->getDecoration();
    const MesoCrystal* meso = decoration && decoration->getNumberOfParticles() > 0
                                  ? dynamic_cast<const MesoCrystal*>(decoration->getParticle(0))
                                  : nullptr;
    if (!meso)
        throw Exceptions::RuntimeErrorException("DrawHelper::DrawMesoCrystal() -> meso panic");
    const Crystal* nano_crystal = dynamic_cast<const Crystal*>(meso->getClusteredParticles());
    if (!nano_crystal)
        throw Exceptions::RuntimeErrorException(
            "DrawHelper::DrawMesoCrystal() -> nano_crystal panic");
    const LatticeBasis* basis = nano_crystal->getLatticeBasis();
    if (!basis)
        throw Exceptions::OutOfBoundsException(
            "LatticeBasis::check_index() -> Index is out of bounds");
    basis->getParticlePositions(0); // a basis without particles throws here
    const FormFactorFullSphere* ff_sphere =
        dynamic_cast<const FormFactorFullSphere*>(basis->getParticle(0)->getSimpleFormFactor());
    if (!ff_sphere)
        throw Exceptions::RuntimeErrorException("DrawHelper::DrawMesoCrystal() -> ff_sphere panic");
    const double radius = ff_sphere->getRadius();

    const Lattice lattice = nano_crystal->getLattice();
    const kvector_t a1 = lattice.getBasisVectorA();
    const kvector_t a2 = lattice.getBasisVectorB();
    const kvector_t a3 = lattice.getBasisVectorC();
    for (const kvector_t& a : {a1, a2, a3}) {
        TEveArrow* arrow = new TEveArrow(static_cast<Float_t>(a.x), static_cast<Float_t>(a.y),
                                         static_cast<Float_t>(a.z), 0, 0, 0);
        arrow->SetMainColor(400);
        arrow->SetPickable(kTRUE);
        arrow->SetTubeR(0.02f);
        gEve->AddElement(arrow);
    }

    // Four layers of cells, each cut to a smaller radius about the z axis than the one below it,
    // shown 70 nm lower than the crystal's own coordinates.
    const double limits[4] = {39, 34, 29, 25};
    char name[64];
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<TEveElementList> zlayer(new TEveElementList());
        std::snprintf(name, sizeof(name), "zlayer%d", i);
        zlayer->SetElementName(name);
        for (int ix = -4; ix <= 4; ++ix) {
            for (int iy = -4; iy <= 4; ++iy) {
                const kvector_t cell_origin = double(ix) * a1 + double(iy) * a2 + double(i) * a3;
                std::unique_ptr<TEveElementList> cell(new TEveElementList());
                std::snprintf(name, sizeof(name), "basis_ix(%d)_iy(%d)", ix, iy);
                cell->SetElementName(name);
                for (size_t j = 0; j < basis->getNbrParticles(); ++j) {
                    for (const kvector_t& position : basis->getParticlePositions(j)) {
                        const double x = cell_origin.x + position.x;
                        const double y = cell_origin.y + position.y;
                        const double z = cell_origin.z + position.z;
                        if (std::sqrt(x * x + y * y) > limits[i])
                            continue;
                        TEveGeoShape* sphere = new TEveGeoShape("SS");
                        sphere->SetShape(new TGeoSphere(0, radius, 0, 180, 0, 360));
                        sphere->SetMainColor(800);
                        sphere->RefMainTrans().SetPos(x, y, z - 70);
                        cell->AddElement(sphere);
                        cell->SetPickable(kTRUE);
                    }
                }
                zlayer->AddElement(cell.release());
                zlayer->SetPickable(kTRUE);
            }
        }
        gEve->AddElement(zlayer.release());
    }

    TGLViewer* viewer = gEve->GetDefaultGLViewer();
    viewer->SetCurrentCamera(TGLViewer::kCameraPerspXOY);
    viewer->CurrentCamera().RotateRad(-0.7, -0.5);
    viewer->DoDraw();
    gEve->FullRedraw3D(kTRUE, kFALSE);
}
