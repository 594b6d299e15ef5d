// Fuzzes the reader of single-file image libraries.
#include "QilFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qilfuzz::Run(vq::engine::QilKind::SingleFile, data, size);
    return 0;
}
