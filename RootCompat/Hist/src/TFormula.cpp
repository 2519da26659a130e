// Formula strings: a recursive-descent parser into an immutable expression tree. A flat chain of
// '+'/'-' (or '*'/'/') becomes one node holding all its operands, evaluated in a loop, so a formula of
// many terms costs no stack; only nesting (parentheses, signs, powers, calls) recurses, and that is
// bounded by a depth limit.
//
//   expr    := term (('+' | '-') term)*
//   term    := unary (('*' | '/') unary)*
//   unary   := ('-' | '+') unary | power
//   power   := primary (('^' | '**') unary)?          right-associative, binds tighter than unary minus
//   primary := number | variable | '[' integer ']' | constant | function '(' args ')' | '(' expr ')'
#include "TFormula.h"
#include "TClass.h"
#include "TMath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

// Turns a formula text into a tree of constant nodes and computes its value for given variables
// and parameters. Compile runs a Parser over the text, and a fully parsed tree then replaces the
// stored one; the highest variable and parameter numbers met on the way fix the dimension and the
// size of the parameter arrays. EvalPar walks the tree with the coordinates and either the
// caller's parameters or the stored ones. Nodes refer to parameters by index, so a new parameter
// value needs no new parse.
RootCompatClassImp(TFormula, "TNamed")

struct TFormula::Node {
    enum Kind { kNumber, kVariable, kParameter, kNegate, kSum, kProduct, kPow, kFunction };
    enum Func {
        fExp, fLog, fLog10, fSqrt, fSin, fCos, fTan, fASin, fACos, fATan, fSinH, fCosH, fTanH, fAbs,
        fPow, fATan2, fMin, fMax, fGaus, fSq, fFloor, fCeil, fErf, fErfc
    };
    // The kind decides which of the fields below count: value for a number, index for a variable
    // or parameter, func and args for a call. A default node is the number 0, which is why the
    // code for pi sets value alone.
    Kind kind = kNumber;
    Double_t value = 0;
    Int_t index = 0;
    Func func = fExp;
    std::vector<std::shared_ptr<const Node>> args;
    std::vector<char> ops; // kSum/kProduct: ops[i] ('+', '-', '*', '/') applies args[i + 1]

    // Neither index is checked here: x must have an entry for each variable index in the tree and
    // p one for each parameter index. EvalPar sees to x by passing four slots.
    Double_t Eval(const Double_t* x, const Double_t* p) const
    {
        switch (kind) {
        case kNumber:
            return value;
        case kVariable:
            return x[index];
        case kParameter:
            return p[index];
        case kNegate:
            return -args[0]->Eval(x, p);
        // Operands are applied from left to right, so 8 - 3 - 2 gives 3; likewise 8 / 4 / 2 gives
        // 1 in a product.
        case kSum: {
            Double_t sum = args[0]->Eval(x, p);
            for (size_t i = 1; i < args.size(); ++i)
                sum = ops[i - 1] == '+' ? sum + args[i]->Eval(x, p) : sum - args[i]->Eval(x, p);
            return sum;
        }
        case kProduct: {
            Double_t prod = args[0]->Eval(x, p);
            for (size_t i = 1; i < args.size(); ++i)
                prod = ops[i - 1] == '*' ? prod * args[i]->Eval(x, p) : prod / args[i]->Eval(x, p);
            return prod;
        }
        case kPow:
            return std::pow(args[0]->Eval(x, p), args[1]->Eval(x, p));
        case kFunction:
            break;
        }
        // The first argument is common to the functions below. The two-argument cases read args[1]
        // without a check because the parser has enforced the counts listed in kFunctions.
        Double_t a = args.empty() ? 0 : args[0]->Eval(x, p);
        switch (func) {
        case fExp: return std::exp(a);
        case fLog: return std::log(a);
        case fLog10: return std::log10(a);
        case fSqrt: return std::sqrt(a);
        case fSin: return std::sin(a);
        case fCos: return std::cos(a);
        case fTan: return std::tan(a);
        case fASin: return std::asin(a);
        case fACos: return std::acos(a);
        case fATan: return std::atan(a);
        case fSinH: return std::sinh(a);
        case fCosH: return std::cosh(a);
        case fTanH: return std::tanh(a);
        case fAbs: return std::fabs(a);
        case fSq: return a * a;
        case fFloor: return std::floor(a);
        case fCeil: return std::ceil(a);
        case fErf: return std::erf(a);
        case fErfc: return std::erfc(a);
        case fPow: return std::pow(a, args[1]->Eval(x, p));
        case fATan2: return std::atan2(a, args[1]->Eval(x, p));
        case fMin: return std::min(a, args[1]->Eval(x, p));
        case fMax: return std::max(a, args[1]->Eval(x, p));
        // Left-out arguments mean mean 0, sigma 1 and no normalisation, so TMath::Gaus(x) is
        // exp(-x*x/2).
        case fGaus: {
            Double_t mean = args.size() > 1 ? args[1]->Eval(x, p) : 0;
            Double_t sigma = args.size() > 2 ? args[2]->Eval(x, p) : 1;
            Bool_t norm = args.size() > 3 ? args[3]->Eval(x, p) != 0 : kFALSE;
            return TMath::Gaus(a, mean, sigma, norm);
        }
        }
        return 0;
    }
};

namespace {

using NodePtr = std::shared_ptr<const TFormula::Node>;
using Node = TFormula::Node;

// A callable name with its smallest and largest argument count. Parser::Primary compares whole
// names, case included, so a new function needs an entry in the table, a Func value and a case in
// Node::Eval.
struct FunctionInfo {
    const char* name;
    Node::Func func;
    int minArgs;
    int maxArgs;
};

const FunctionInfo kFunctions[] = {
    {"exp", Node::fExp, 1, 1},          {"TMath::Exp", Node::fExp, 1, 1},
    {"log", Node::fLog, 1, 1},          {"TMath::Log", Node::fLog, 1, 1},
    {"log10", Node::fLog10, 1, 1},      {"TMath::Log10", Node::fLog10, 1, 1},
    {"sqrt", Node::fSqrt, 1, 1},        {"TMath::Sqrt", Node::fSqrt, 1, 1},
    {"sin", Node::fSin, 1, 1},          {"TMath::Sin", Node::fSin, 1, 1},
    {"cos", Node::fCos, 1, 1},          {"TMath::Cos", Node::fCos, 1, 1},
    {"tan", Node::fTan, 1, 1},          {"TMath::Tan", Node::fTan, 1, 1},
    {"asin", Node::fASin, 1, 1},        {"TMath::ASin", Node::fASin, 1, 1},
    {"acos", Node::fACos, 1, 1},        {"TMath::ACos", Node::fACos, 1, 1},
    {"atan", Node::fATan, 1, 1},        {"TMath::ATan", Node::fATan, 1, 1},
    {"atan2", Node::fATan2, 2, 2},      {"TMath::ATan2", Node::fATan2, 2, 2},
    {"sinh", Node::fSinH, 1, 1},        {"TMath::SinH", Node::fSinH, 1, 1},
    {"cosh", Node::fCosH, 1, 1},        {"TMath::CosH", Node::fCosH, 1, 1},
    {"tanh", Node::fTanH, 1, 1},        {"TMath::TanH", Node::fTanH, 1, 1},
    {"abs", Node::fAbs, 1, 1},          {"fabs", Node::fAbs, 1, 1},
    {"TMath::Abs", Node::fAbs, 1, 1},   {"pow", Node::fPow, 2, 2},
    {"TMath::Power", Node::fPow, 2, 2}, {"sq", Node::fSq, 1, 1},
    {"TMath::Sq", Node::fSq, 1, 1},     {"min", Node::fMin, 2, 2},
    {"TMath::Min", Node::fMin, 2, 2},   {"max", Node::fMax, 2, 2},
    {"TMath::Max", Node::fMax, 2, 2},   {"floor", Node::fFloor, 1, 1},
    {"TMath::Floor", Node::fFloor, 1, 1}, {"ceil", Node::fCeil, 1, 1},
    {"TMath::Ceil", Node::fCeil, 1, 1}, {"erf", Node::fErf, 1, 1},
    {"TMath::Erf", Node::fErf, 1, 1},   {"erfc", Node::fErfc, 1, 1},
    {"TMath::Erfc", Node::fErfc, 1, 1}, {"TMath::Gaus", Node::fGaus, 1, 4},
};

// Reads one text from left to right with m_pos as the cursor shared by the rule methods. A rule
// leaves m_pos behind what it consumed and reports errors by throwing through Fail. The parser
// holds a reference to the text, so the string must outlive it, as the local one in Compile does.
class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    NodePtr Parse()
    {
        SkipSpace();
        if (m_pos >= m_text.size())
            Fail("the formula is empty");
        NodePtr root = Expr();
        SkipSpace();
        // Text left over after a complete expression is an error, which also rules out implied
        // products: in "2x" the number ends after the 2 and the x is unexpected.
        if (m_pos < m_text.size())
            Fail(std::string("unexpected '") + m_text[m_pos] + "'");
        return root;
    }

    // The highest index met, or -1 if there was none, so that adding 1 gives a count.
    Int_t MaxParameter() const { return m_maxPar; }
    Int_t MaxVariable() const { return m_maxVar; }

private:
    // Deep nesting only comes from a broken formula; stop long before the stack would.
    struct DepthGuard {
        // Takes one level for as long as the rule method holding the guard runs. Expr and Unary
        // hold one, and the recursion passes through them, so a pair of parentheses costs two
        // levels: a number inside 199 pairs reaches the limit of 400 exactly, and one more pair
        // fails.
        explicit DepthGuard(Parser& p) : parser(p)
        {
            if (++parser.m_depth > kMaxDepth)
                parser.Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        ~DepthGuard() { --parser.m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        Parser& parser;
    };

    static constexpr int kMaxDepth = 400;
    static constexpr size_t kExcerpt = 60;

    // A long formula is quoted by an excerpt around the failing position, not in full.
    std::string Excerpt() const
    {
        if (m_text.size() <= kExcerpt)
            return m_text;
        // The comparison keeps the unsigned subtraction from wrapping below 0; the next line pulls
        // the window back inside the text. With 100 characters and position 90, begin goes from 60
        // to 40, and just the front gets dots.
        size_t begin = m_pos > kExcerpt / 2 ? m_pos - kExcerpt / 2 : 0;
        begin = std::min(begin, m_text.size() - kExcerpt);
        std::string out = m_text.substr(begin, kExcerpt);
        if (begin > 0)
            out = "..." + out;
        if (begin + kExcerpt < m_text.size())
            out += "...";
        return out;
    }

    // Being noreturn, it lets callers such as Primary end without a return value. The position
    // counts from 0 and is wherever m_pos stands, so callers move m_pos back first when the error
    // belongs to a name already read.
    [[noreturn]] void Fail(const std::string& what) const
    {
        std::ostringstream msg;
        msg << "TFormula: cannot parse \"" << Excerpt() << "\": " << what << " at position " << m_pos;
        if (m_text.size() > kExcerpt)
            msg << " of " << m_text.size();
        throw std::invalid_argument(msg.str());
    }

    void SkipSpace()
    {
        // The cast matters because isspace is undefined for negative char values.
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    // Blanks are skipped even without a match, but the character is consumed just on a match, so
    // the rules can try one operator after another.
    bool Accept(char c)
    {
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void Expect(char c, const char* context)
    {
        if (!Accept(c))
            Fail(std::string("expected '") + c + "' " + context);
    }

    static NodePtr Make(Node::Kind kind, std::vector<NodePtr> args)
    {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->args = std::move(args);
        return n;
    }

    // One node for a whole chain; a single operand stands for itself.
    static NodePtr Chain(Node::Kind kind, std::vector<NodePtr> args, std::vector<char> ops)
    {
        if (args.size() == 1)
            return args.front();
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->args = std::move(args);
        n->ops = std::move(ops);
        return n;
    }

    NodePtr Expr()
    {
        DepthGuard guard(*this);
        std::vector<NodePtr> terms{Term()};
        std::vector<char> ops;
        for (;;) {
            if (Accept('+'))
                ops.push_back('+');
            else if (Accept('-'))
                ops.push_back('-');
            else
                return Chain(Node::kSum, std::move(terms), std::move(ops));
            // There is one more term than operators, the pairing Node::Eval relies on when it
            // applies ops[i - 1] to args[i].
            terms.push_back(Term());
        }
    }

    NodePtr Term()
    {
        std::vector<NodePtr> factors{Unary()};
        std::vector<char> ops;
        for (;;) {
            SkipSpace();
            if (m_pos + 1 < m_text.size() && m_text[m_pos] == '*' && m_text[m_pos + 1] == '*')
                break; // a power operator belongs to Power()
            if (Accept('*'))
                ops.push_back('*');
            else if (Accept('/'))
                ops.push_back('/');
            else
                break;
            factors.push_back(Unary());
        }
        return Chain(Node::kProduct, std::move(factors), std::move(ops));
    }

    // The minus wraps the whole power that follows, so -2^2 is -(2^2) = -4. A plus leaves no node
    // behind.
    NodePtr Unary()
    {
        DepthGuard guard(*this);
        if (Accept('-'))
            return Make(Node::kNegate, {Unary()});
        if (Accept('+'))
            return Unary();
        return Power();
    }

    // Reading the exponent through Unary allows 2^-1 and groups to the right: 2^3^2 becomes
    // 2^(3^2) = 512.
    NodePtr Power()
    {
        NodePtr base = Primary();
        SkipSpace();
        if (Accept('^'))
            return Make(Node::kPow, {base, Unary()});
        if (m_pos + 1 < m_text.size() && m_text[m_pos] == '*' && m_text[m_pos + 1] == '*') {
            m_pos += 2;
            return Make(Node::kPow, {base, Unary()});
        }
        return base;
    }

    NodePtr Number()
    {
        const char* begin = m_text.c_str() + m_pos;
        char* end = nullptr;
        // strtod takes the longest prefix that forms a number, so 1.5e3 is read whole, while a
        // lone '.' moves nothing and fails below.
        Double_t v = std::strtod(begin, &end);
        if (end == begin)
            Fail("expected a number");
        m_pos += static_cast<size_t>(end - begin);
        auto n = std::make_shared<Node>();
        n->kind = Node::kNumber;
        n->value = v;
        return n;
    }

    NodePtr Parameter()
    {
        SkipSpace();
        size_t start = m_pos;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        if (start == m_pos)
            Fail("expected a parameter number inside '[ ]'");
        // Four digits at most keep atoi in range and the index at 9999 or less, which also bounds
        // the arrays sized from it. Leading zeros count as digits.
        if (m_pos - start > 4)
            Fail("parameter number too large");
        Int_t index = std::atoi(m_text.substr(start, m_pos - start).c_str());
        Expect(']', "after the parameter number");
        // The highest number decides the count: "[0]+[3]*x" has four parameters, although [1] and
        // [2] are not used.
        m_maxPar = std::max(m_maxPar, index);
        auto n = std::make_shared<Node>();
        n->kind = Node::kParameter;
        n->index = index;
        return n;
    }

    // Takes "::" into the name, so TMath::Exp stays one word; a single ':' ends it.
    std::string Identifier()
    {
        size_t start = m_pos;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                ++m_pos;
            } else if (c == ':' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == ':') {
                m_pos += 2;
            } else {
                break;
            }
        }
        return m_text.substr(start, m_pos - start);
    }

    // Chooses the kind of operand by its first character. A name followed by '(', blanks allowed,
    // is treated as a call, so "x(1)" is looked up as a function and fails instead of being read
    // as the variable x.
    NodePtr Primary()
    {
        SkipSpace();
        if (m_pos >= m_text.size())
            Fail("unexpected end of the formula");
        char c = m_text[m_pos];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
            return Number();
        if (c == '[') {
            ++m_pos;
            return Parameter();
        }
        if (c == '(') {
            ++m_pos;
            NodePtr inner = Expr();
            Expect(')', "to close '('");
            return inner;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = m_pos;
            std::string id = Identifier();
            SkipSpace();
            bool call = m_pos < m_text.size() && m_text[m_pos] == '(';
            if (!call) {
                static const char* vars = "xyzt";
                if (id.size() == 1 && std::string(vars).find(id[0]) != std::string::npos) {
                    auto n = std::make_shared<Node>();
                    n->kind = Node::kVariable;
                    // The place in "xyzt" is the index into the coordinates: 0 for x, 3 for t.
                    n->index = static_cast<Int_t>(std::string(vars).find(id[0]));
                    m_maxVar = std::max(m_maxVar, n->index);
                    return n;
                }
                if (id == "pi") {
                    auto n = std::make_shared<Node>();
                    n->value = TMath::Pi();
                    return n;
                }
                m_pos = start;
                Fail("unknown name '" + id + "'");
            }
            ++m_pos; // '('
            std::vector<NodePtr> args;
            // An empty argument list has to be caught here, because Expr would fail on the ')'.
            if (!Accept(')')) {
                do {
                    args.push_back(Expr());
                } while (Accept(','));
                Expect(')', ("to close the arguments of " + id).c_str());
            }
            if (id == "TMath::Pi") {
                if (!args.empty())
                    Fail("TMath::Pi takes no argument");
                auto n = std::make_shared<Node>();
                n->value = TMath::Pi();
                return n;
            }
            for (const auto& f : kFunctions) {
                if (id != f.name)
                    continue;
                int nargs = static_cast<int>(args.size());
                if (nargs < f.minArgs || nargs > f.maxArgs) {
                    m_pos = start;
                    std::ostringstream what;
                    what << id << " takes " << f.minArgs;
                    if (f.maxArgs != f.minArgs)
                        what << " to " << f.maxArgs;
                    what << " argument" << (f.maxArgs == 1 ? "" : "s") << ", not " << nargs;
                    Fail(what.str());
                }
                auto n = std::make_shared<Node>();
                n->kind = Node::kFunction;
                n->func = f.func;
                n->args = std::move(args);
                return n;
            }
            // The name is checked after its arguments were parsed, so an error inside them is
            // reported first.
            m_pos = start;
            Fail("unknown function '" + id + "'");
        }
        Fail(std::string("unexpected '") + c + "'");
    }

    const std::string& m_text;
    size_t m_pos = 0;
    int m_depth = 0;
    Int_t m_maxPar = -1;
    Int_t m_maxVar = -1;
};

} // namespace

TFormula::TFormula() : fNpar(0), fNdim(0) {}

TFormula::TFormula(const char* name, const char* expression) : TNamed(name, expression), fNpar(0), fNdim(0)
{
    Compile(expression);
}

// Copies share the expression tree, which stays unchanged after parsing, but have their own
// parameter values and names.
TFormula::TFormula(const TFormula& formula) = default;
TFormula& TFormula::operator=(const TFormula& formula) = default;
TFormula::~TFormula() = default;

TObject* TFormula::Clone(const char* newname) const
{
    TFormula* f = new TFormula(*this);
    if (newname && *newname)
        f->SetName(newname);
    return f;
}

// Parses before it touches the object, so a failed parse leaves the earlier formula and its
// parameters in place. A null or empty expression falls back to the title. Success returns 0, and
// errors in the text arrive as std::invalid_argument rather than as a return code.
Int_t TFormula::Compile(const char* expression)
{
    std::string text = (expression && *expression) ? expression : fTitle;
    Parser parser(text);
    NodePtr tree = parser.Parse();
    fExpression = text;
    fTree = tree;
    fNpar = parser.MaxParameter() + 1;
    // A formula without variables still counts as one-dimensional.
    fNdim = std::max(1, parser.MaxVariable() + 1);
    ResizeParameters(fNpar);
    return 0;
}

// Parameters that survive the change keep their values and names. New ones start at 0, and empty
// names become p0, p1 and so on by index.
void TFormula::ResizeParameters(Int_t npar)
{
    fParams.resize(static_cast<size_t>(npar), 0.0);
    fNames.resize(static_cast<size_t>(npar));
    for (Int_t i = 0; i < npar; ++i)
        if (fNames[static_cast<size_t>(i)].empty())
            fNames[static_cast<size_t>(i)] = "p" + std::to_string(i);
}

// Copies fNdim coordinates, four at most, so a formula in x alone can be given a one-element
// array; the others stay 0, and a null x means 0 throughout. A given params array must cover the
// parameters of the formula, and null selects the stored values. Without a compiled formula the
// result is 0.
Double_t TFormula::EvalPar(const Double_t* x, const Double_t* params) const
{
    if (!fTree)
        return 0;
    Double_t vars[4] = {0, 0, 0, 0};
    if (x)
        for (Int_t i = 0; i < fNdim && i < 4; ++i)
            vars[i] = x[i];
    return fTree->Eval(vars, params ? params : fParams.data());
}

Double_t TFormula::Eval(Double_t x, Double_t y, Double_t z, Double_t t) const
{
    Double_t xx[4] = {x, y, z, t};
    return EvalPar(xx, nullptr);
}

// An index out of range throws here and in SetParameter, whereas GetParName and SetParName
// tolerate it.
Double_t TFormula::GetParameter(Int_t ipar) const
{
    if (ipar < 0 || ipar >= fNpar)
        throw std::out_of_range("TFormula::GetParameter: parameter " + std::to_string(ipar) + " of '" + fName
                                + "' is outside 0.." + std::to_string(fNpar - 1));
    return fParams[static_cast<size_t>(ipar)];
}

void TFormula::SetParameter(Int_t ipar, Double_t value)
{
    if (ipar < 0 || ipar >= fNpar)
        throw std::out_of_range("TFormula::SetParameter: parameter " + std::to_string(ipar) + " of '" + fName
                                + "' is outside 0.." + std::to_string(fNpar - 1));
    fParams[static_cast<size_t>(ipar)] = value;
}

// Reads fNpar values from the array; null changes nothing.
void TFormula::SetParameters(const Double_t* params)
{
    if (!params)
        return;
    for (Int_t i = 0; i < fNpar; ++i)
        fParams[static_cast<size_t>(i)] = params[i];
}

// The pointer refers to the stored string, so it holds until that name is changed or the
// parameters are resized.
const char* TFormula::GetParName(Int_t ipar) const
{
    if (ipar < 0 || ipar >= fNpar)
        return "";
    return fNames[static_cast<size_t>(ipar)].c_str();
}

// A null name is stored as an empty one, which the next ResizeParameters replaces with the
// default.
void TFormula::SetParName(Int_t ipar, const char* name)
{
    if (ipar < 0 || ipar >= fNpar)
        return;
    fNames[static_cast<size_t>(ipar)] = name ? name : "";
}

// With duplicate names the lowest index wins; -1 means that no parameter has the name.
Int_t TFormula::GetParNumber(const char* name) const
{
    if (!name)
        return -1;
    for (Int_t i = 0; i < fNpar; ++i)
        if (fNames[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}
