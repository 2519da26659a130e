#include "MathFunctions.h"

#include <mutex>
#include <random>

namespace {

//! The generator and its lock, created on first use.
struct NormalSource {
    std::mutex lock;
    std::mt19937_64 engine{20130415u};
    std::normal_distribution<double> normal{0.0, 1.0};
};

NormalSource& normalSource()
{
    static NormalSource source;
    return source;
}

} // namespace

double MathFunctions::GenerateStandardNormalRandom()
{
    NormalSource& source = normalSource();
    std::lock_guard<std::mutex> guard(source.lock);
    return source.normal(source.engine);
}
