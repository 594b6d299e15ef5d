#include "core/NativeForms.h"

#include <cmath>

namespace vq {

forms::FormManager* NativeFormManager = nullptr;

void WipeText(std::string& secret) {
    volatile char* bytes = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    secret.clear();
}

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace vq
