#include "Painting/Latex.h"

#include <cctype>
#include <cstring>
#include <map>

namespace Painting {

namespace {

const std::map<std::string, std::string>& SymbolTable()
{
    static const std::map<std::string, std::string> table = {
        // Greek, lower case
        {"alpha", "\u03b1"}, {"beta", "\u03b2"}, {"gamma", "\u03b3"}, {"delta", "\u03b4"},
        {"epsilon", "\u03b5"}, {"varepsilon", "\u03f5"}, {"zeta", "\u03b6"}, {"eta", "\u03b7"},
        {"theta", "\u03b8"}, {"vartheta", "\u03d1"}, {"iota", "\u03b9"}, {"kappa", "\u03ba"},
        {"lambda", "\u03bb"}, {"mu", "\u03bc"}, {"nu", "\u03bd"}, {"xi", "\u03be"},
        {"omicron", "\u03bf"}, {"pi", "\u03c0"}, {"varpi", "\u03d6"}, {"rho", "\u03c1"},
        {"sigma", "\u03c3"}, {"varsigma", "\u03c2"}, {"tau", "\u03c4"}, {"upsilon", "\u03c5"},
        {"phi", "\u03c6"}, {"varphi", "\u03d5"}, {"chi", "\u03c7"}, {"psi", "\u03c8"},
        {"omega", "\u03c9"}, {"varomega", "\u03d6"},
        // Greek, upper case
        {"Alpha", "\u0391"}, {"Beta", "\u0392"}, {"Gamma", "\u0393"}, {"Delta", "\u0394"},
        {"Epsilon", "\u0395"}, {"Zeta", "\u0396"}, {"Eta", "\u0397"}, {"Theta", "\u0398"},
        {"Iota", "\u0399"}, {"Kappa", "\u039a"}, {"Lambda", "\u039b"}, {"Mu", "\u039c"},
        {"Nu", "\u039d"}, {"Xi", "\u039e"}, {"Omicron", "\u039f"}, {"Pi", "\u03a0"},
        {"Rho", "\u03a1"}, {"Sigma", "\u03a3"}, {"Tau", "\u03a4"}, {"Upsilon", "\u03a5"},
        {"Phi", "\u03a6"}, {"Chi", "\u03a7"}, {"Psi", "\u03a8"}, {"Omega", "\u03a9"},
        // operators and relations
        {"pm", "\u00b1"}, {"mp", "\u2213"}, {"times", "\u00d7"}, {"div", "\u00f7"},
        {"cdot", "\u22c5"}, {"bullet", "\u2022"}, {"circ", "\u00b0"}, {"degree", "\u00b0"},
        {"infty", "\u221e"}, {"leq", "\u2264"}, {"geq", "\u2265"}, {"neq", "\u2260"},
        {"approx", "\u2248"}, {"equiv", "\u2261"}, {"propto", "\u221d"}, {"sim", "\u223c"},
        {"partial", "\u2202"}, {"nabla", "\u2207"}, {"sum", "\u2211"}, {"prod", "\u220f"},
        {"int", "\u222b"}, {"oint", "\u222e"}, {"sqrt", "\u221a"}, {"ll", "\u226a"}, {"gg", "\u226b"},
        {"rightarrow", "\u2192"}, {"leftarrow", "\u2190"}, {"uparrow", "\u2191"},
        {"downarrow", "\u2193"}, {"leftrightarrow", "\u2194"}, {"Rightarrow", "\u21d2"},
        {"Leftarrow", "\u21d0"}, {"Leftrightarrow", "\u21d4"}, {"in", "\u2208"},
        {"notin", "\u2209"}, {"subset", "\u2282"}, {"supset", "\u2283"}, {"cap", "\u2229"},
        {"cup", "\u222a"}, {"forall", "\u2200"}, {"exists", "\u2203"}, {"perp", "\u22a5"},
        {"parallel", "\u2225"}, {"angle", "\u2220"}, {"oplus", "\u2295"}, {"otimes", "\u2297"},
        {"odot", "\u2299"}, {"wedge", "\u2227"}, {"vee", "\u2228"}, {"dagger", "\u2020"},
        {"ldots", "\u2026"}, {"cdots", "\u22ef"}, {"prime", "\u2032"},
        // letters and constants
        {"hbar", "\u0127"}, {"AA", "\u00c5"}, {"aa", "\u00e5"}, {"ell", "\u2113"}, {"Re", "\u211c"},
        {"Im", "\u2111"}, {"aleph", "\u2135"}, {"wp", "\u2118"}, {"LT", "&lt;"}, {"GT", "&gt;"},
    };
    return table;
}

const std::map<std::string, std::string>& AccentTable()
{
    // Combining marks placed after every character of the argument.
    static const std::map<std::string, std::string> table = {
        {"bar", "\u0305"},   {"hat", "\u0302"},   {"vec", "\u20d7"},   {"dot", "\u0307"},
        {"ddot", "\u0308"},  {"tilde", "\u0303"}, {"check", "\u030c"}, {"acute", "\u0301"},
        {"grave", "\u0300"},
    };
    return table;
}

std::string Escape(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return std::string(1, c);
    }
}

// Length of the UTF-8 sequence starting with byte b (1 for stray continuation bytes).
size_t Utf8Length(unsigned char b)
{
    if (b >= 0xf0) return 4;
    if (b >= 0xe0) return 3;
    if (b >= 0xc0) return 2;
    return 1;
}

// Recursive-descent converter over the TLatex string.
class Converter {
public:
    explicit Converter(const std::string& s) : m_s(s) {}

    std::string Run()
    {
        std::string out = Sequence(false);
        // A stray "}" at top level is kept literally; go on after it.
        while (m_pos < m_s.size()) {
            ++m_pos;
            out += "}";
            out += Sequence(false);
        }
        return out;
    }

private:
    // Everything up to the closing brace of a group (consumed) or the end of the text.
    std::string Sequence(bool in_group)
    {
        std::string out;
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (c == '}') {
                if (in_group)
                    ++m_pos;
                return out;
            }
            out += Atom();
        }
        return out;
    }

    // A braced group if one follows, else nothing.
    std::string Group()
    {
        if (m_pos < m_s.size() && m_s[m_pos] == '{') {
            ++m_pos;
            return Sequence(true);
        }
        return {};
    }

    // A group, or (for the bare forms of _ and ^) the next single atom.
    std::string Argument()
    {
        if (m_pos < m_s.size() && m_s[m_pos] == '{')
            return Group();
        if (m_pos >= m_s.size())
            return {};
        return Atom();
    }

    // Whether the atom after the _ or ^ at m_pos ends a word: followed by the end of the text or
    // by a character that is neither a letter nor a digit.
    bool BareScriptEndsWord() const
    {
        size_t p = m_pos + 1;
        if (p >= m_s.size())
            return true;
        if (m_s[p] == '#') {
            size_t q = p + 1;
            if (q >= m_s.size() || !std::isalpha(static_cast<unsigned char>(m_s[q])))
                q = std::min(m_s.size(), q + 1);
            else
                while (q < m_s.size() && std::isalpha(static_cast<unsigned char>(m_s[q])))
                    ++q;
            p = q;
        } else {
            p += Utf8Length(static_cast<unsigned char>(m_s[p]));
        }
        return p >= m_s.size() || !std::isalnum(static_cast<unsigned char>(m_s[p]));
    }

    // Skips a bracketed option such as the [2] of #color[2]{...}.
    void SkipOption()
    {
        if (m_pos < m_s.size() && m_s[m_pos] == '[') {
            size_t end = m_s.find(']', m_pos);
            m_pos = end == std::string::npos ? m_s.size() : end + 1;
        }
    }

    std::string Atom()
    {
        char c = m_s[m_pos];
        if (c == '{') {
            ++m_pos;
            return Sequence(true);
        }
        if (c == '_' || c == '^') {
            // The braced forms always apply. A bare _ or ^ applies to one character or
            // #-command that ends a word ("phi_f", "L_c:", "10^3"); inside a word it is the
            // character itself, so names such as "m_cylinder_height" or "c1_test" read as written.
            if (!(m_pos + 1 < m_s.size() && m_s[m_pos + 1] == '{') && !BareScriptEndsWord()) {
                ++m_pos;
                return std::string(1, c);
            }
            ++m_pos;
            std::string arg = Argument();
            const char* tag = c == '_' ? "sub" : "sup";
            if (arg.empty())
                return {};
            return std::string("<") + tag + ">" + arg + "</" + tag + ">";
        }
        if (c == '#')
            return Command();
        size_t len = Utf8Length(static_cast<unsigned char>(c));
        if (len == 1) {
            ++m_pos;
            return Escape(c);
        }
        std::string ch = m_s.substr(m_pos, len);
        m_pos += len;
        return ch;
    }

    std::string Command()
    {
        ++m_pos; // '#'
        if (m_pos >= m_s.size())
            return "#";
        if (!std::isalpha(static_cast<unsigned char>(m_s[m_pos]))) {
            // "##", "#{" and "#}" stand for the character; before anything else (" layer #0")
            // the # is an ordinary character.
            char c = m_s[m_pos];
            if (c == '#' || c == '{' || c == '}') {
                ++m_pos;
                return Escape(c);
            }
            return "#";
        }
        size_t start = m_pos;
        while (m_pos < m_s.size() && std::isalpha(static_cast<unsigned char>(m_s[m_pos])))
            ++m_pos;
        std::string name = m_s.substr(start, m_pos - start);

        if (name == "bf")
            return "<b>" + Group() + "</b>";
        if (name == "it")
            return "<i>" + Group() + "</i>";
        if (name == "color" || name == "font" || name == "scale" || name == "kern" || name == "lower") {
            SkipOption();
            return Group();
        }
        if (name == "splitline") {
            std::string a = Group();
            std::string b = Group();
            return a + "\n" + b;
        }
        if (name == "frac") {
            std::string a = Group();
            std::string b = Group();
            return a + "/" + b;
        }
        if (name == "sqrt" && m_pos < m_s.size() && m_s[m_pos] == '{')
            return "\u221a(" + Group() + ")";
        if (name == "left" || name == "right") {
            // "#left(" is just the bracket.
            return m_pos < m_s.size() ? Atom() : std::string();
        }
        auto accent = AccentTable().find(name);
        if (accent != AccentTable().end()) {
            std::string arg = Argument();
            std::string out;
            for (size_t i = 0; i < arg.size();) {
                if (arg[i] == '<' || arg[i] == '&') { // keep markup and entities whole
                    size_t end = arg.find(arg[i] == '<' ? '>' : ';', i);
                    end = end == std::string::npos ? arg.size() : end + 1;
                    out += arg.substr(i, end - i);
                    i = end;
                    continue;
                }
                size_t len = Utf8Length(static_cast<unsigned char>(arg[i]));
                out += arg.substr(i, len) + accent->second;
                i += len;
            }
            return out;
        }
        auto sym = SymbolTable().find(name);
        if (sym != SymbolTable().end())
            return sym->second;
        return "#" + name; // unknown: kept as written
    }

    const std::string& m_s;
    size_t m_pos = 0;
};

} // namespace

std::string LatexToPango(const std::string& latex)
{
    return Converter(latex).Run();
}

} // namespace Painting
