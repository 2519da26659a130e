// The registered test roughness: one-dimensional random height profiles z(x) of rough surfaces
// whose height-height correlation is that of LayerRoughness, made from the same Gaussian noise
// by two methods (the Cholesky factor of the correlation matrix, and filtering in Fourier space
// with the square root of the correlation's spectrum), drawn for six sets of roughness
// parameters.
#ifndef TESTROUGHNESS_H
#define TESTROUGHNESS_H

#include "IFunctionalTest.h"

#include <vector>

class LayerRoughness;

//! Profiles on 201 positions from -500 to 500 in steps of 5, for (sigma, H, L_c) = (1, 0.2, 100),
//! (1, 0.5, 100), (1, 0.8, 100) in the left column of the canvas "c1_test_roughness" and
//! (1, 0.8, 25), (1, 0.8, 100), (1, 0.8, 500) in the right column (not registered for the
//! report); the matrix method in blue, the Fourier method in red.
class TestRoughness : public IFunctionalTest
{
public:
    TestRoughness();
    virtual ~TestRoughness();

    virtual void execute();

    //! Draws the profiles of every method for every parameter set.
    void DrawProfile();

    //! m_profile from m_x, m_noise and m_roughness: the Cholesky factor of the correlation matrix
    //! times the noise.
    void GetProfileXZ_MatrixMethod();
    //! m_profile from m_x, m_noise and m_roughness: the noise filtered in Fourier space.
    void GetProfileXZ_FFTMethod();

    //! A check of the discrete Fourier transform on a Gaussian, printed and drawn on the canvas
    //! "c1"; nothing in the program calls it.
    void test_FFT();

    //! Correlated profiles z = L w at the positions x, one for each vector w of uncorrelated
    //! standard normal noise (of the size of x), where M = L L^T is the Cholesky decomposition
    //! (L = U^T) of the correlation matrix M_ij = C(x_j - x_i) of the roughness: the profiles'
    //! covariance is M. A matrix that is not positive definite throws std::runtime_error
    //! "TestRoughness::GetProfileXZ() -> Panic! Can't decompose matrix." (after printing it).
    static std::vector<std::vector<double>>
    matrixMethodProfiles(const std::vector<double>& x,
                         const std::vector<std::vector<double>>& noises,
                         const LayerRoughness& roughness);

    //! Periodic correlated profiles at n equidistant positions x (period n times the step), one
    //! for each noise vector: the noise's spectrum times the square root of the spectrum of the
    //! correlation sequence g_i = C(x_i - x_0), g_(n-i) = g_i (the circulant embedding of the
    //! correlation), transformed back. Their covariance is the circulant matrix of g: the
    //! correlation C at the lags below half the period, where the circulant's eigenvalues are
    //! not negative (negative ones, from a correlation that does not decay within half the
    //! period, count as 0).
    static std::vector<std::vector<double>>
    fftMethodProfiles(const std::vector<double>& x, const std::vector<std::vector<double>>& noises,
                      const LayerRoughness& roughness);

private:
    TestRoughness(const TestRoughness&) = delete;
    TestRoughness& operator=(const TestRoughness&) = delete;

    LayerRoughness* m_roughness;  //!< owned by DrawProfile while it runs, else null
    std::vector<double> m_x;       //!< positions
    std::vector<double> m_noise;   //!< uncorrelated standard normal heights, one per position
    std::vector<double> m_profile; //!< the correlated heights of the last profile computed
    std::vector<void (TestRoughness::*)()> m_methods; //!< the profile methods, in drawing order
};

#endif // TESTROUGHNESS_H
