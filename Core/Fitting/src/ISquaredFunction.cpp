// The squared functions of the chi-squared module (the terms are inline in the header).
#include "ISquaredFunction.h"

#include "Exceptions.h"

double ISquaredFunction::calculateSquaredError(double, double) const
{
    throw Exceptions::NotImplementedException(
        "ISquaredFunction::calculateError() -> Error! Not implemented.");
}

