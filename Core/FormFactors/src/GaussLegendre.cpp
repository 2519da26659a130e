// Gauss-Legendre rules for the form factors' z-integrals (see GaussLegendre.h). The nodes come
// from GSL's fixed-order tables; all rules are built once, on first use.
#include "GaussLegendre.h"

#include "Exceptions.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

#include <algorithm>
#include <memory>
#include <string>

namespace GaussLegendre {

namespace {

// Sizes that GSL tabulates (up to 20, 32, 64, 96, 128), and 24, 28 and 40, whose nodes GSL
// computes to within 2e-15; for the other sizes above 40 its computed rules are accurate to
// about 1e-11 only.
const std::size_t rule_sizes[] = {6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 64, 96, 128};
const std::size_t n_rules = sizeof(rule_sizes) / sizeof(rule_sizes[0]);

Rule makeRule(std::size_t n)
{
    const std::unique_ptr<gsl_integration_glfixed_table, void (*)(gsl_integration_glfixed_table*)>
        table(gsl_integration_glfixed_table_alloc(n), &gsl_integration_glfixed_table_free);
    if (!table)
        throw Exceptions::RuntimeErrorException(
            "GaussLegendre: GSL could not build the rule of " + std::to_string(n) + " points");
    Rule rule;
    rule.points = n;
    for (std::size_t i = 0; i < n; ++i) {
        double x = 0.0, w = 0.0;
        const int status = gsl_integration_glfixed_point(-1.0, 1.0, i, &x, &w, table.get());
        if (status != GSL_SUCCESS) {
            throw Exceptions::RuntimeErrorException(
                "GaussLegendre: GSL error '" + std::string(gsl_strerror(status))
                + "' for node " + std::to_string(i) + " of " + std::to_string(n));
        }
        if (std::abs(x) < 1e-300)
            rule.w0 = w;
        else if (x > 0.0) {
            rule.x.push_back(x);
            rule.w.push_back(w);
        }
    }
    return rule;
}

const std::vector<Rule>& rules()
{
    static const std::vector<Rule> all = [] {
        std::vector<Rule> v;
        for (std::size_t i = 0; i < n_rules; ++i)
            v.push_back(makeRule(rule_sizes[i]));
        return v;
    }();
    return all;
}

} // namespace

std::size_t PointsForPhase(double phase)
{
    // Beyond this the integrals of very large shapes at very large q lose accuracy instead of
    // taking unbounded time; such amplitudes are far below anything a detector records.
    const double max_phase = 2e5;
    if (!(phase >= 0.0))
        phase = 0.0;
    phase = std::min(phase, max_phase);
    return std::size_t(std::ceil(0.5 * phase + 8.0));
}

const Rule& RuleForPhase(double phase, std::size_t& panels)
{
    const std::vector<Rule>& all = rules();
    std::size_t needed = PointsForPhase(phase);
    const std::size_t largest = rule_sizes[n_rules - 1];
    panels = 1;
    if (needed > largest) {
        // equal panels, each running through an equal share of the phase
        panels = std::size_t(std::ceil(double(needed) / double(largest - 16)));
        needed = PointsForPhase(phase / double(panels));
    }
    for (std::size_t i = 0; i < n_rules; ++i)
        if (rule_sizes[i] >= needed)
            return all[i];
    return all[n_rules - 1];
}

} // namespace GaussLegendre
