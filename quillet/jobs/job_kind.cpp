#include <cstring>

#include "quillet/jobs/scan_job.h"

JobKind ParseJobKind(const char* kind) {
    static const struct {
        const char* text;
        JobKind kind;
    } kKinds[] = {
        {"copy", JobKind::kCopy},           {"filing", JobKind::kFiling}, {"pdf", JobKind::kFiling},
        {"e-mail", JobKind::kEmail},        {"ftp", JobKind::kFtp},       {"custom", JobKind::kCustom},
        {"dicapture", JobKind::kDiCapture}, {"ocr", JobKind::kOcr},       {"bcr", JobKind::kOcr},
    };
    for (const auto& entry : kKinds) {
        if (strcmp(kind, entry.text) == 0)
            return entry.kind;
    }
    return JobKind::kNone;
}
