// Form factor decorators: the base and the six concrete decorators.
#include "IFormFactorDecorator.h"

#include "Exceptions.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorDecoratorFactor.h"
#include "FormFactorDecoratorMultiPositionFactor.h"
#include "FormFactorDecoratorPositionFactor.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "FormFactorDecoratorTransformation.h"

#include <cmath>

namespace {

void checkFormFactor(const std::unique_ptr<IFormFactor>& p_form_factor, const char* class_name)
{
    // The test runs after the unique_ptr has taken the pointer. The class name appears twice in
    // the message because it also names the constructor.
    if (!p_form_factor)
        throw Exceptions::NullPointerException(std::string(class_name)
                                               + "::" + class_name
                                               + "() -> Error! The decorated form factor is null.");
}

//! exp(i q.r) for a complex q and a real r.
complex_t phaseFactor(const cvector_t& q, const kvector_t& r)
{
    // A plain product without conjugation, so the imaginary part of q survives and can damp or
    // amplify the wave in the next step.
    const complex_t qr = q.x * r.x + q.y * r.y + q.z * r.z;
    // Multiplying by i turns a + ib into -b + ia. For q.r = 0.5 + 0.2i the argument is -0.2 +
    // 0.5i, so the result has modulus exp(-0.2) and phase 0.5.
    return std::exp(complex_t(-qr.imag(), qr.real()));
}

} // namespace

// ---------------------------------------------------------------------------------------------

IFormFactorDecorator::IFormFactorDecorator(IFormFactor* p_form_factor, const char* class_name)
    : mp_form_factor(p_form_factor)
{
    // The member already owns the object here, so a constructor of this class that throws later
    // still releases it. The check comes before anything dereferences the pointer.
    checkFormFactor(mp_form_factor, class_name);
    setName(class_name);
}

IFormFactorDecorator::~IFormFactorDecorator() = default;

void IFormFactorDecorator::setAmbientRefractiveIndex(const complex_t& refractive_index)
{
    // A plain decorator has no optical state of its own, so the index travels down the chain until
    // a form factor that uses it overrides this method.
    if (mp_form_factor)
        mp_form_factor->setAmbientRefractiveIndex(refractive_index);
}

double IFormFactorDecorator::getVolume() const
{
    // The wrapped volume is passed on unscaled. The IFormFactor default would instead take the
    // modulus of this decorator's own evaluate() at zero wave vectors, and a constant factor would
    // then enter the volume, and through it the default height and radius.
    return mp_form_factor ? mp_form_factor->getVolume() : 0.0;
}

double IFormFactorDecorator::getHeight() const
{
    return mp_form_factor ? mp_form_factor->getHeight() : 0.0;
}

double IFormFactorDecorator::getRadius() const
{
    return mp_form_factor ? mp_form_factor->getRadius() : 0.0;
}

std::string IFormFactorDecorator::addParametersToExternalPool(std::string path,
                                                              ParameterPool* external_pool,
                                                              int copy_number) const
{
    // This level registers first, because the path it returns is the parent path for the wrapped
    // form factor. The copy number applies to this level only; the wrapped one gets -1.
    const std::string new_path = IFormFactor::addParametersToExternalPool(path, external_pool, copy_number);
    if (mp_form_factor)
        mp_form_factor->addParametersToExternalPool(new_path, external_pool, -1);
    // Returns this decorator's own path, not the deeper one of the wrapped form factor, so a
    // caller can attach further entries at this level.
    return new_path;
}

// ---------------------------------------------------------------------------------------------

FormFactorDecoratorFactor::FormFactorDecoratorFactor(IFormFactor* p_form_factor, const complex_t& factor)
    : IFormFactorDecorator(p_form_factor, "FormFactorDecoratorFactor"), m_factor(factor)
{
}

// Lets a derived decorator hand in its own class name, which becomes both the object's name and
// the name in the null error.
FormFactorDecoratorFactor::FormFactorDecoratorFactor(IFormFactor* p_form_factor, const complex_t& factor,
                                                     const char* class_name)
    : IFormFactorDecorator(p_form_factor, class_name), m_factor(factor)
{
}

FormFactorDecoratorFactor* FormFactorDecoratorFactor::clone() const
{
    // The inner clone is a new object whose ownership passes to the new decorator, so the two
    // copies share nothing.
    return new FormFactorDecoratorFactor(mp_form_factor->clone(), m_factor);
}

complex_t FormFactorDecoratorFactor::evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                              double alpha_i, double alpha_f) const
{
    return m_factor * mp_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
}

void FormFactorDecoratorFactor::evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                                 double alpha_i, double alpha_f, complex_t result[4]) const
{
    // The wrapped form factor has to fill all four entries first, since the loop below scales them
    // in place.
    mp_form_factor->evaluateChannels(k_i, k_f_bin, alpha_i, alpha_f, result);
    const double fr = m_factor.real(), fi = m_factor.imag();
    for (int m = 0; m < 4; ++m) {
        const double r = result[m].real(), i = result[m].imag();
        // The complex product written out in real arithmetic; r and i are read beforehand because
        // the entry is overwritten. A factor 2 + i times 3 + 4i gives (6 - 4) + (8 + 3)i = 2 +
        // 11i.
        result[m] = complex_t(fr * r - fi * i, fr * i + fi * r);
    }
}

complex_t FormFactorDecoratorFactor::evaluateInPlane(const complex_t& qx, const complex_t& qy) const
{
    // The factor is left out here on purpose of the split: evaluateVerticalChannels() applies it,
    // so a product of the in-plane and vertical parts holds it once. Applying it in both would
    // square it.
    return mp_form_factor->evaluateInPlane(qx, qy);
}

void FormFactorDecoratorFactor::evaluateVerticalChannels(const complex_t& a, const complex_t& b,
                                                         complex_t result[4]) const
{
    // A form factor without a separate vertical part throws here, before any scaling takes place.
    mp_form_factor->evaluateVerticalChannels(a, b, result);
    const double fr = m_factor.real(), fi = m_factor.imag();
    for (int m = 0; m < 4; ++m) {
        const double r = result[m].real(), i = result[m].imag();
        result[m] = complex_t(fr * r - fi * i, fr * i + fi * r);
    }
}

int FormFactorDecoratorFactor::getNumberOfStochasticParameters() const
{
    return mp_form_factor->getNumberOfStochasticParameters();
}

// ---------------------------------------------------------------------------------------------

FormFactorDecoratorRefractiveIndex::FormFactorDecoratorRefractiveIndex(IFormFactor* p_form_factor,
                                                                       const complex_t& refractive_index)
    : FormFactorDecoratorFactor(p_form_factor, complex_t(1.0), "FormFactorDecoratorRefractiveIndex"),
      m_refractive_index(refractive_index)
{
    // The base was built with a factor of 1 because m_refractive_index is initialised only after
    // it. The real factor is set here, for an ambient index of 1 until setAmbientRefractiveIndex()
    // supplies another.
    m_factor = getRefractiveIndexFactor(complex_t(1.0, 0.0), m_refractive_index);
}

FormFactorDecoratorRefractiveIndex* FormFactorDecoratorRefractiveIndex::clone() const
{
    FormFactorDecoratorRefractiveIndex* p_clone =
        new FormFactorDecoratorRefractiveIndex(mp_form_factor->clone(), m_refractive_index);
    // The constructor has just computed the factor for an ambient index of 1. Copying the current
    // one keeps an ambient index set earlier, which is not stored and would otherwise be lost in
    // the clone.
    p_clone->m_factor = m_factor;
    return p_clone;
}

void FormFactorDecoratorRefractiveIndex::setAmbientRefractiveIndex(const complex_t& refractive_index)
{
    // Computed afresh from the stored index rather than multiplied onto the old factor, so
    // repeated calls do not accumulate and the last ambient index wins.
    m_factor = getRefractiveIndexFactor(refractive_index, m_refractive_index);
}

// ---------------------------------------------------------------------------------------------

namespace {
//! The form factor, handed on to the base (which refuses a null one); a null transform throws.
IFormFactor* checkedForTransformation(std::unique_ptr<IFormFactor>& p_form_factor,
                                      const std::unique_ptr<Geometry::Transform3D>& p_transform)
{
    // Tested while both unique_ptrs still own their objects, so a throw frees the form factor too.
    // Releasing it first would leak it.
    if (!p_transform)
        throw Exceptions::NullPointerException(
            "FormFactorDecoratorTransformation::FormFactorDecoratorTransformation() -> Error! The "
            "transform is null.");
    return p_form_factor.release();
}
} // namespace

// Takes ownership of both raw pointers at once and delegates, so if one of them is null the other
// is still freed when the checks throw.
FormFactorDecoratorTransformation::FormFactorDecoratorTransformation(IFormFactor* p_form_factor,
                                                                     Geometry::Transform3D* p_transform)
    : FormFactorDecoratorTransformation(std::unique_ptr<IFormFactor>(p_form_factor),
                                        std::unique_ptr<Geometry::Transform3D>(p_transform))
{
}

// The order matters: the base initialiser checks the transform, then it is moved into
// mp_transform, and only then is it dereferenced for the inverse. Members are initialised in the
// order of their declaration, so mp_transform has to be declared before mp_inverse_transform.
FormFactorDecoratorTransformation::FormFactorDecoratorTransformation(
    std::unique_ptr<IFormFactor> p_form_factor, std::unique_ptr<Geometry::Transform3D> p_transform)
    : IFormFactorDecorator(checkedForTransformation(p_form_factor, p_transform),
                           "FormFactorDecoratorTransformation"),
      mp_transform(std::move(p_transform)),
      mp_inverse_transform(new Geometry::Transform3D(mp_transform->inverse()))
{
}

FormFactorDecoratorTransformation::~FormFactorDecoratorTransformation() = default;

FormFactorDecoratorTransformation* FormFactorDecoratorTransformation::clone() const
{
    // Both parts are owned before the next one is made, whichever fails.
    std::unique_ptr<IFormFactor> p_form_factor(mp_form_factor->clone());
    // Only the forward transform is copied; the constructor derives the inverse again from it.
    std::unique_ptr<Geometry::Transform3D> p_transform(new Geometry::Transform3D(*mp_transform));
    return new FormFactorDecoratorTransformation(std::move(p_form_factor), std::move(p_transform));
}

complex_t FormFactorDecoratorTransformation::evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                                      double alpha_i, double alpha_f) const
{
    // Instead of turning the particle, the wave vectors are turned back into its own frame. For a
    // particle turned by 90 degrees from x to y, a k_i of (0, 1, 0) becomes (1, 0, 0). The
    // glancing angles are handed on unchanged.
    cvector_t new_k_i = k_i;
    cvector_t new_lower = k_f_bin.m_q_lower;
    cvector_t new_upper = k_f_bin.m_q_upper;
    new_k_i.transform(*mp_inverse_transform);
    new_lower.transform(*mp_inverse_transform);
    new_upper.transform(*mp_inverse_transform);
    return mp_form_factor->evaluate(new_k_i, Bin1DCVector(new_lower, new_upper), alpha_i, alpha_f);
}

void FormFactorDecoratorTransformation::evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                                         double alpha_i, double alpha_f,
                                                         complex_t result[4]) const
{
    // A transform that keeps z apart from x and y turns the four channels into the four
    // channels of the turned vectors; any other mixes them, and each is turned on its own.
    const Geometry::Transform3D& t = *mp_inverse_transform;
    // The comparison with zero is exact: a rounding residue in one of these elements merely
    // selects the slower path, which holds for any transform. The shift needs no test, as
    // transform() on a vector ignores it.
    if (t.xz() != 0.0 || t.yz() != 0.0 || t.zx() != 0.0 || t.zy() != 0.0) {
        // The base loop flips the z signs first and then calls this class's evaluate(), which
        // turns each flipped set of vectors separately.
        IFormFactor::evaluateChannels(k_i, k_f_bin, alpha_i, alpha_f, result);
        return;
    }
    cvector_t new_k_i = k_i;
    cvector_t new_lower = k_f_bin.m_q_lower;
    cvector_t new_upper = k_f_bin.m_q_upper;
    new_k_i.transform(t);
    new_lower.transform(t);
    new_upper.transform(t);
    // With z apart, the sign flip commutes with the transform: for a zz element of -1 and z = 0.3,
    // flipping before or after both give 0.3. One turn therefore serves all four channels.
    mp_form_factor->evaluateChannels(new_k_i, Bin1DCVector(new_lower, new_upper), alpha_i, alpha_f,
                                     result);
}

int FormFactorDecoratorTransformation::getNumberOfStochasticParameters() const
{
    return mp_form_factor->getNumberOfStochasticParameters();
}

// ---------------------------------------------------------------------------------------------

FormFactorDecoratorPositionFactor::FormFactorDecoratorPositionFactor(const IFormFactor& form_factor,
                                                                     kvector_t position)
    : IFormFactorDecorator(form_factor.clone(), "FormFactorDecoratorPositionFactor"),
      m_position(position)
{
}

FormFactorDecoratorPositionFactor* FormFactorDecoratorPositionFactor::clone() const
{
    // The constructor takes a reference and clones it, unlike those that adopt a pointer. Passing
    // a fresh clone here would leak it.
    return new FormFactorDecoratorPositionFactor(*mp_form_factor, m_position);
}

complex_t FormFactorDecoratorPositionFactor::evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                                      double alpha_i, double alpha_f) const
{
    // The phase uses one q for the whole bin, that of its mid point, while the wrapped form factor
    // still receives both corners.
    const cvector_t q = k_i - k_f_bin.getMidPoint();
    return mp_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f) * phaseFactor(q, m_position);
}

void FormFactorDecoratorPositionFactor::evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                                         double alpha_i, double alpha_f,
                                                         complex_t result[4]) const
{
    mp_form_factor->evaluateChannels(k_i, k_f_bin, alpha_i, alpha_f, result);
    const cvector_t mid = k_f_bin.getMidPoint();
    for (int m = 0; m < 4; ++m) {
        // Each channel has its own q.z, hence its own phase. With k_i.z = -0.3 and mid.z = 0.2 the
        // four values are -0.5, 0.1, -0.1 and 0.5. Flipping the mid point equals flipping both
        // corners before averaging, so this agrees with evaluate() per channel.
        const cvector_t q(k_i.x - mid.x, k_i.y - mid.y, channel_sign_i[m] * k_i.z - channel_sign_f[m] * mid.z);
        result[m] *= phaseFactor(q, m_position);
    }
}

int FormFactorDecoratorPositionFactor::getNumberOfStochasticParameters() const
{
    return mp_form_factor->getNumberOfStochasticParameters();
}

// ---------------------------------------------------------------------------------------------

FormFactorDecoratorMultiPositionFactor::FormFactorDecoratorMultiPositionFactor(
    const IFormFactor& form_factor, std::vector<kvector_t> positions)
    : IFormFactorDecorator(form_factor.clone(), "FormFactorDecoratorMultiPositionFactor"),
      m_positions(positions)
{
}

FormFactorDecoratorMultiPositionFactor* FormFactorDecoratorMultiPositionFactor::clone() const
{
    return new FormFactorDecoratorMultiPositionFactor(*mp_form_factor, m_positions);
}

complex_t FormFactorDecoratorMultiPositionFactor::evaluate(const cvector_t& k_i,
                                                           const Bin1DCVector& k_f_bin, double alpha_i,
                                                           double alpha_f) const
{
    const cvector_t q = k_i - k_f_bin.getMidPoint();
    // All positions share one wrapped amplitude, so it is evaluated once however long the list is.
    return getPositionsFactor(q) * mp_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
}

int FormFactorDecoratorMultiPositionFactor::getNumberOfStochasticParameters() const
{
    return mp_form_factor->getNumberOfStochasticParameters();
}

complex_t FormFactorDecoratorMultiPositionFactor::getPositionsFactor(cvector_t q) const
{
    // A sum, not a mean: at q = 0 it equals the number of positions, and an empty list gives 0 and
    // so no amplitude. Two positions whose phases differ by pi cancel, 1 + (-1) = 0.
    complex_t sum(0.0);
    for (const kvector_t& r : m_positions)
        sum += phaseFactor(q, r);
    return sum;
}

// ---------------------------------------------------------------------------------------------

FormFactorDecoratorDebyeWaller::FormFactorDecoratorDebyeWaller(IFormFactor* p_form_factor,
                                                               double h_factor, double r_factor)
    : IFormFactorDecorator(p_form_factor, "FormFactorDecoratorDebyeWaller"),
      m_h_dw_factor(h_factor), m_r_dw_factor(r_factor)
{
    init_parameters();
}

FormFactorDecoratorDebyeWaller* FormFactorDecoratorDebyeWaller::clone() const
{
    // Going through the constructor makes the clone register its own two members; a copied pool
    // would still point into the source object.
    return new FormFactorDecoratorDebyeWaller(mp_form_factor->clone(), m_h_dw_factor, m_r_dw_factor);
}

void FormFactorDecoratorDebyeWaller::init_parameters()
{
    // Emptied first so that a repeated call does not register the names twice. The pool then holds
    // addresses of members, so a factor changed through it takes effect at the next evaluate().
    m_parameters.clear();
    m_parameters.registerParameter("hfactor", &m_h_dw_factor);
    m_parameters.registerParameter("rfactor", &m_r_dw_factor);
}

complex_t FormFactorDecoratorDebyeWaller::evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                                   double alpha_i, double alpha_f) const
{
    const cvector_t q = k_i - k_f_bin.getMidPoint();
    // Moduli keep the exponent real for complex q: a q.z of 3 + 4i enters as 25, where the plain
    // square would be -7 + 24i and add a phase.
    const double qx = std::abs(q.x), qy = std::abs(q.y), qz = std::abs(q.z);
    // Equals 1 at q = 0 and falls with growing q for positive factors, z and in-plane parts
    // separately. With qz = 2, a height factor of 0.1 and no in-plane part it is exp(-0.4), about
    // 0.67.
    const double damping = std::exp(-qz * qz * m_h_dw_factor - (qx * qx + qy * qy) * m_r_dw_factor);
    return damping * mp_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
}

int FormFactorDecoratorDebyeWaller::getNumberOfStochasticParameters() const
{
    return mp_form_factor->getNumberOfStochasticParameters();
}
