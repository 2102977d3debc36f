#include "family/edgefill/margins.h"

#include <cmath>

namespace edgefill {

void SaneBounds(double& min, double& max, double& inc) {
    if (!std::isfinite(min) || min < 0)
        min = 0;
    if (!std::isfinite(max) || max < min)
        max = min > 1.0 ? min : 1.0;
    if (!std::isfinite(inc) || inc <= 0)
        inc = 0.01;
}

double ClampMargin(double value, double min, double max, double inc) {
    SaneBounds(min, max, inc);
    if (!std::isfinite(value) || value < min)
        return min;
    if (value > max)
        return max;
    double steps = std::round((value - min) / inc);
    double snapped = min + steps * inc;
    return snapped > max ? max : snapped;
}

} // namespace edgefill
