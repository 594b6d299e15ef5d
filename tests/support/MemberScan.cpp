/*
 * Scans header text in two stages: Clean first removes what could upset the counting of braces and
 * brackets, then Scanner walks the rest one character at a time. Scope gathers characters into a
 * statement up to a semicolon and hands each opening brace to Block, which recurses for types and
 * namespaces and skips function bodies. Statement sorts aliases from declarations, and Declarators
 * splits a declaration into members. TypesHolding then follows the collected type parts across
 * several headers.
 */
#include "support/MemberScan.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace vq::test {
namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names (identifiers) a piece of code is written with, in order.
std::vector<std::string> NamesIn(const std::string& code) {
    static const std::regex name(R"([A-Za-z_]\w*)");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), name); it != std::sregex_iterator(); ++it)
        names.push_back(it->str());
    return names;
}

// Skips a text or character literal that starts at text[i]; answers the index after it.
size_t SkipLiteral(const std::string& text, size_t i) {
    const char quote = text[i];
    for (++i; i < text.size() && text[i] != quote; ++i) {
        if (text[i] == '\\') ++i;
    }
    // When the closing quote is absent this lies past the end of the text, so callers compare with
    // < and do not index with it unchecked.
    return i + 1;
}

// The text without comments, preprocessor lines and the contents of texts and characters.
std::string Clean(const std::string& text) {
    std::string out;
    // True while only white space has been seen since the last newline, so that a '#' in the
    // middle of a line does not start a directive.
    bool lineStart = true;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (lineStart && c == '#') {
            for (; i < text.size() && text[i] != '\n'; ++i) {
                // A backslash at the end of a line carries the directive on, so both characters
                // are passed over. The final newline is left for the main loop, which sets
                // lineStart again.
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            }
        } else if (c == '/' && next == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && next == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
        } else if (c == 'R' && next == '"' && (i == 0 || !IsNameChar(text[i - 1]))) {
            const size_t open = text.find('(', i + 2);
            // The delimiter between the quote and the parenthesis belongs to the end mark: for
            // R"re(a"b)re" the search is for )re", so the inner quote does not end the literal.
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = open == std::string::npos ? open : text.find(close, open);
            i = end == std::string::npos ? text.size() : end + close.size();
            out += "\"\"";
        } else if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])) &&
                   std::isxdigit(static_cast<unsigned char>(next))) {
            // Only the quote is dropped, so 1'000 reads as 1000 instead of opening a character
            // literal.
            ++i;  // a digit separator
        } else if (c == '"' || c == '\'') {
            i = SkipLiteral(text, i);
            // An empty pair of quotes stands in for the literal, so braces, semicolons or commas
            // inside it cannot disturb the scanner.
            out += "\"\"";
        } else {
            out += c;
            if (c == '\n') lineStart = true;
            else if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
            ++i;
            continue;
        }
        lineStart = false;
    }
    return out;
}

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The statement without the access labels and attributes before it.
std::string StripLabels(std::string s) {
    static const std::regex label(R"(^\s*(?:(?:public|private|protected)\s*:(?!:)|\[\[[^\]]*\]\])\s*)");
    // The pattern is anchored at the start, so the loop peels off one label or attribute per turn:
    // "public: [[nodiscard]] int x" takes two turns to reach "int x".
    for (std::smatch m; std::regex_search(s, m, label);) s = m.suffix();
    return Trim(s);
}

bool StartsWithWord(const std::string& s, const char* word) {
    const size_t n = std::char_traits<char>::length(word);
    // The character after the word must not continue a name, so "enumValue" does not count as
    // "enum".
    return s.compare(0, n, word) == 0 && (s.size() == n || !IsNameChar(s[n]));
}

// A function's head: a parameter list opens before any initialiser, outside template arguments.
bool IsFunctionHead(const std::string& s) {
    static const std::regex op(R"(\boperator\b)");
    // Operators are settled first, because the "=" in "operator==" would otherwise be taken for an
    // initialiser below.
    if (std::regex_search(s, op)) return true;
    int angles = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') ++angles;
        else if (c == '>' && (i == 0 || s[i - 1] != '-')) --angles;
        else if (c == '=' && angles == 0) return false;
        else if (c == '(' && angles == 0) return true;
    }
    return false;
}

// A constructor's head whose member initialiser list is under way: the brace initialises a member.
bool InInitialiserList(const std::string& s) {
    const size_t close = s.find(')');
    if (close == std::string::npos) return false;
    const std::string rest = Trim(s.substr(close + 1));
    // "A(int v) : x_" ends in a name, so the next brace initialises x_. "A(int v) : x_(v)" ends in
    // a parenthesis, so the next brace opens the body.
    return !rest.empty() && rest[0] == ':' && (rest.size() < 2 || rest[1] != ':') &&
           (IsNameChar(rest.back()) || rest.back() == '>');
}

class Scanner {
public:
    explicit Scanner(const std::string& text) : text_(Clean(text)) {}

    HeaderScan Run() {
        Scope("");
        // The result is moved out and at_ has advanced, so a scanner serves for one run.
        return std::move(scan_);
    }

private:
    // The statements of a scope, up to its closing brace or the end of the text.
    void Scope(const std::string& owner) {
        std::string statement;
        int parens = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            // at_ is shared by the nested calls: the inner scope consumes its closing brace, and
            // the outer one goes on right behind it.
            if (c == '}' && parens == 0) return;
            if (c == ';' && parens == 0) {
                Statement(owner, StripLabels(statement));
                statement.clear();
                continue;
            }
            if (c == '(') ++parens;
            if (c == ')') --parens;
            if (c != '{') {
                statement += c;
                continue;
            }
            const std::string head = StripLabels(statement);
            // A brace inside parentheses, as in the default argument "A a = {}", opens no scope.
            // It is skipped, and "{}" keeps its place in the statement.
            if (parens > 0 || !Block(head, statement)) {
                SkipBlock();
                statement += "{}";
            }
        }
    }

    // A block opened at scope level after `head`: a type's, a namespace's, an enumeration's or a
    // function's body is read or skipped (true), and the statement goes on after it (with the type's
    // name, for members declared with the type); an initialiser's is left to the statement (false).
    bool Block(const std::string& head, std::string& statement) {
        static const std::regex type(R"(^(?:template\s*<[^{]*>\s*)?(?:struct|class|union)\s+(\w+)[^:]*(?::\s*([^{]*))?$)");
        std::smatch m;
        if (std::regex_match(head, m, type)) {
            const std::string name = m[1];
            // The base list is taken word by word, so "public" is stored beside the base's name.
            for (const std::string& base : NamesIn(m[2])) scan_.typeParts[name].insert(base);
            Scope(name);
            // For "struct A { ... } a, b;" the statement goes on as "A a, b", which gives the
            // owner two members of type A. Without names it is just "A", which Declarators drops.
            statement = name + " ";
            return true;
        }
        static const std::regex scope(R"(^(?:inline\s+)?namespace\b|^extern\b)");
        statement.clear();
        // Namespaces and extern blocks are read with an empty owner, so the types in them are
        // found but their variables are not taken for members.
        if (std::regex_search(head, scope)) {
            Scope("");
        } else if (StartsWithWord(head, "enum") || (IsFunctionHead(head) && !InInitialiserList(head))) {
            SkipBlock();
        } else {
            statement = head;
            return false;
        }
        return true;
    }

    void SkipBlock() {
        // The opening brace has already been consumed, hence the depth of 1. The scan ends just
        // behind the matching brace, or at the end of the text.
        for (int depth = 1; at_ < text_.size() && depth > 0; ++at_) {
            if (text_[at_] == '{') ++depth;
            if (text_[at_] == '}') --depth;
        }
    }

    void Statement(const std::string& owner, const std::string& s) {
        static const std::regex alias(R"(^using\s+(\w+)\s*=([\s\S]*)$)");
        std::smatch m;
        if (std::regex_match(s, m, alias)) {
            // "using List = std::vector<Item>" records std, vector and Item under List, so a
            // member of type List can be traced to Item. This has to come before "using" is
            // skipped below.
            for (const std::string& part : NamesIn(m[2])) scan_.typeParts[m[1].str()].insert(part);
            return;
        }
        if (StartsWithWord(s, "typedef")) {
            std::vector<std::string> names = NamesIn(s.substr(7));
            if (names.empty()) return;
            // The last name is the new type: "typedef std::vector<Item> List" gives List the parts
            // std, vector and Item.
            const std::string name = names.back();
            names.pop_back();
            scan_.typeParts[name].insert(names.begin(), names.end());
            return;
        }
        for (const char* skipped : {"using", "friend", "static_assert", "template", "enum", "struct", "class", "union"}) {
            if (StartsWithWord(s, skipped)) return;
        }
        if (owner.empty() || s.empty() || IsFunctionHead(s)) return;
        Declarators(owner, s);
    }

    // `type name [= init], name...`: each name is a member of the type.
    void Declarators(const std::string& owner, const std::string& s) {
        // Take "std::map<int, Item> a = {}, b[4]": the comma inside the angles does not split, the
        // initialiser is left out, and the chunks are "std::map<int, Item> a " and " b[4]". Both
        // names become members with the type names std, map, int and Item.
        std::vector<std::string> chunks(1);
        int angles = 0, depth = 0;
        bool initialiser = false;
        for (const char c : s) {
            if (depth == 0 && angles == 0 && c == ',') {
                chunks.emplace_back();
                initialiser = false;
                continue;
            }
            if (depth == 0 && angles == 0 && (c == '=' || c == '{')) initialiser = true;
            if (c == '(' || c == '{' || c == '[') ++depth;
            if (c == ')' || c == '}' || c == ']') --depth;
            // Leaving out the initialiser before the angles are counted keeps a comparison or
            // shift in it from upsetting the count.
            if (initialiser) continue;
            if (c == '<') ++angles;
            if (c == '>') --angles;
            chunks.back() += c;
        }
        static const std::regex bounds(R"(\[[^\]]*\])"), parameters(R"(\([^()]*\))"), arguments(R"(<.*>)");
        std::set<std::string> typeNames;
        for (size_t i = 0; i < chunks.size(); ++i) {
            // Array bounds name no type; a function's parameters are not held.
            std::string chunk = std::regex_replace(chunks[i], bounds, "");
            // Each pass removes the innermost parentheses, so nested parameter lists take several
            // passes. "std::function<void(Item)> f" ends as "std::function<void> f" and does not
            // hold Item.
            for (std::string bare; (bare = std::regex_replace(chunk, parameters, "")) != chunk;) chunk = bare;
            std::vector<std::string> names = NamesIn(chunk);
            if (names.empty()) continue;
            const std::string name = names.back();
            names.pop_back();
            // Only the first chunk spells out the type; later ones reuse its names.
            if (i == 0) typeNames.insert(names.begin(), names.end());
            if (typeNames.empty()) continue;  // a type's definition without a member
            // A pointer or a reference holds nothing of its own.
            const std::string outside = std::regex_replace(chunk, arguments, "");
            // Just the text outside template arguments counts here: "Item* p" is dropped, while
            // "std::vector<Item*> v" is kept with Item among its names. The type names were stored
            // earlier, so q in "Item* p, q" is still recorded.
            if (outside.find_first_of("*&") != std::string::npos) continue;
            scan_.members.push_back({owner, name, typeNames});
            scan_.typeParts[owner].insert(typeNames.begin(), typeNames.end());
        }
    }

    const std::string text_;
    size_t at_ = 0;
    HeaderScan scan_;
};

}  // namespace

HeaderScan ScanHeader(const std::string& text) { return Scanner(text).Run(); }

std::set<std::string> TypesHolding(const std::string& held, const std::vector<HeaderScan>& scans) {
    std::set<std::string> holding{held};
    // Passes repeat until one adds nothing. If A has a B and B has the held type, A is visited
    // before B, so the first pass adds B, the second adds A and the third ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const HeaderScan& scan : scans) {
            for (const auto& [type, parts] : scan.typeParts) {
                if (holding.contains(type)) continue;
                if (std::any_of(parts.begin(), parts.end(), [&](const std::string& p) { return holding.contains(p); })) {
                    holding.insert(type);
                    grew = true;
                }
            }
        }
    }
    return holding;
}

}  // namespace vq::test
