/*
 * Defines the shared form manager pointer and the wiping of secret texts.
 */
#include "core/NativeForms.h"

namespace vq {

forms::FormManager* NativeFormManager = nullptr;

void WipeText(std::string& secret) {
    // Writes through volatile can't be optimised away, though the text is emptied right after.
    volatile char* bytes = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    secret.clear();
}

}  // namespace vq
