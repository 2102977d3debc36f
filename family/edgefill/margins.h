// Margin arithmetic of the edge-fill view: values kept within Min and Max
// and on steps of Inc from Min.
#pragma once

namespace edgefill {
double ClampMargin(double value, double min, double max, double inc);
// Sane bounds: a Min of at least 0, a Max not below Min, an Inc above 0.
void SaneBounds(double& min, double& max, double& inc);
} // namespace edgefill
