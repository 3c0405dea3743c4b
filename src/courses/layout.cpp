#include "courses/layout.h"

#include "courses/layouts/stages.h"

namespace dashlings {

std::optional<Layout> layoutOf(int stage) {
    switch (stage) {
        case 1: return layouts::stage1();
        case 2: return layouts::stage2();
        case 3: return layouts::stage3();
        case 6: return layouts::stage6();
        case 7: return layouts::stage7();
        case 8: return layouts::stage8();
        case 11: return layouts::stage11();
        case 12: return layouts::stage12();
        case 13: return layouts::stage13();
        default: return std::nullopt;
    }
}

}  // namespace dashlings
