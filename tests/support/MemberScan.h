#pragma once
// Reads the data members of the structs and classes a C++ header defines, well enough to find every
// member whose type holds a given type, however it is written: a plain member, a C array, a standard
// container or wrapper, several names in one declaration, an initialiser in braces or after "=".
// Comments, texts and preprocessor lines are dropped; member functions, nested type definitions and
// enumerations are told apart from data members.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vq::test {

struct ScannedMember {
    std::string owner;  // the struct or class that declares it
    std::string name;
    std::set<std::string> typeNames;  // the names its type is written with
};

struct HeaderScan {
    std::vector<ScannedMember> members;
    // Each struct, class or alias defined, with the names its bases, members or target are written with.
    std::map<std::string, std::set<std::string>> typeParts;
};

HeaderScan ScanHeader(const std::string& text);

// The types that hold `held`: itself, and every type whose parts name one of them.
std::set<std::string> TypesHolding(const std::string& held, const std::vector<HeaderScan>& scans);

}  // namespace vq::test
