#pragma once
// Names from outside the program (a server's text) made fit to be one component of a file name.
#include <string>
#include <string_view>

namespace vq::fs {

// The part of a GBK name after its last "\" or "/", without control characters and without the
// characters a Windows file name cannot hold (: * ? " < > |); a lead byte without its second byte is
// dropped. "" when nothing usable is left (also for "." and "..").
std::string SafeBaseName(std::string_view gbkName);

}  // namespace vq::fs
