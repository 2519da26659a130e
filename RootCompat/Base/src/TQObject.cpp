// Connections by signature, the registry of slots, and emission with gTQSender.
#include "TQObject.h"
#include "TError.h"

#include <cctype>

// Links signals to slots by their text signatures and calls the slots when a signal is emitted.
// AddSlot files an invoker under class name and normalised signature, Connect checks a pair
// against that registry and stores a Connection in the sending object, and Emit looks the invoker
// up again by name. A slot must therefore be registered before it can be connected. Signatures
// pass through one normalisation, so "Set(Int_t n)" and "Set(int)" share a key. While a slot runs,
// gTQSender holds the sender.
void* gTQSender = nullptr;

namespace {

// The invoker receives the untyped receiver and the signal's arguments.
struct Slot {
    size_t nargs;
    TQObject::Invoker invoke;
};

// class name -> normalised slot signature -> slot. A function-local static, so that slots can be
// registered from static initialisers of any unit.
std::map<std::string, std::map<std::string, Slot>>& Registry()
{
    static std::map<std::string, std::map<std::string, Slot>> registry;
    return registry;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\n");
    return s.substr(b, e - b + 1);
}

// One parameter type in canonical form: "const char*", "int", "TObject*".
std::string NormalizeType(std::string t)
{
    // A default value is no part of the type, so "Int_t n = 0" is cut to "Int_t n".
    size_t eq = t.find('=');
    if (eq != std::string::npos)
        t = t.substr(0, eq);
    std::string stars;
    std::string words;
    {
        std::string cur;
        std::vector<std::string> tokens;
        for (char ch : t) {
            // Pointer and reference marks are collected apart from the words, so "char *s" and
            // "char* s" end up the same.
            if (ch == '*' || ch == '&') {
                if (!cur.empty())
                    tokens.push_back(cur), cur.clear();
                stars += ch;
            } else if (std::isspace(static_cast<unsigned char>(ch))) {
                if (!cur.empty())
                    tokens.push_back(cur), cur.clear();
            } else {
                cur += ch;
            }
        }
        if (!cur.empty())
            tokens.push_back(cur);
        bool is_const = false;
        std::vector<std::string> kept;
        for (const std::string& tok : tokens) {
            if (tok == "const")
                is_const = true;
            else
                kept.push_back(tok);
        }
        // A trailing parameter name ("Int_t event") is dropped: the type is the other words.
        static const char* const kMultiWord[] = {"unsigned int", "unsigned long", "unsigned short",
                                                 "unsigned char", "long long", "unsigned long long",
                                                 "long int", "short int", "unsigned long int",
                                                 "long double", "signed char"};
        auto joined = [&kept](size_t n) {
            std::string w;
            for (size_t i = 0; i < n; ++i)
                w += (i ? " " : "") + kept[i];
            return w;
        };
        // The last of several words is taken for a parameter name unless the whole phrase is a
        // known type. "unsigned int" stays, "unsigned int n" loses the n, and "TObject obj"
        // becomes "TObject".
        if (kept.size() >= 2) {
            bool known = false;
            for (const char* m : kMultiWord)
                known = known || joined(kept.size()) == m;
            if (!known)
                kept.pop_back();
        }
        for (size_t i = 0; i < kept.size(); ++i)
            words += (i ? " " : "") + kept[i];
        // Normalising must be repeatable, since Connect hands HasSlot a signature that is already
        // normalised. A result of several words, such as "unsigned int", must therefore also stand
        // in kMultiWord, or a second pass would drop its last word.
        static const std::map<std::string, std::string> kTypedefs = {
            {"Int_t", "int"},        {"UInt_t", "unsigned int"},   {"Long_t", "long"},
            {"ULong_t", "unsigned long"}, {"Long64_t", "long long"}, {"ULong64_t", "unsigned long long"},
            {"Short_t", "short"},    {"UShort_t", "unsigned short"}, {"Bool_t", "bool"},
            {"Double_t", "double"},  {"Float_t", "float"},         {"Char_t", "char"},
            {"UChar_t", "unsigned char"}, {"Color_t", "short"},    {"Style_t", "short"},
            {"Width_t", "short"},    {"Size_t", "float"},          {"Option_t", "char"},
            {"Text_t", "char"},      {"signed", "int"},            {"unsigned", "unsigned int"},
            {"long int", "long"},    {"short int", "short"},       {"unsigned long int", "unsigned long"}};
        auto it = kTypedefs.find(words);
        if (it != kTypedefs.end()) {
            // Option_t stands for a const char, so "Option_t*" has to become "const char*".
            if (words == "Option_t")
                is_const = true;
            words = it->second;
        }
        // Constness matters only for pointed-to types (const char*); a by-value const is the same type.
        if (is_const && !stars.empty())
            words = "const " + words;
    }
    return words + stars;
}

// Splits "name(a,b)" into the name and the normalised types.
bool SplitSignature(const char* signature, std::string& name, std::vector<std::string>& types)
{
    types.clear();
    std::string s = signature ? signature : "";
    size_t open = s.find('(');
    size_t close = s.rfind(')');
    // A bare name without parentheses is accepted as a signature with no arguments, so "Clicked"
    // and "Clicked()" are equal. A single or reversed parenthesis is refused.
    if (open == std::string::npos || close == std::string::npos || close < open) {
        name = Trim(s);
        return !name.empty() && open == std::string::npos && close == std::string::npos;
    }
    name = Trim(s.substr(0, open));
    std::string inner = Trim(s.substr(open + 1, close - open - 1));
    // Empty parentheses and "void" both mean no arguments.
    if (inner.empty() || inner == "void")
        return !name.empty();
    size_t start = 0;
    while (true) {
        size_t comma = inner.find(',', start);
        std::string part = Trim(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // An empty place between commas, as in "f(int,,int)", makes the whole signature invalid.
        if (part.empty())
            return false;
        types.push_back(NormalizeType(part));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !name.empty();
}

std::string Join(const std::string& name, const std::vector<std::string>& types)
{
    std::string out = name + "(";
    for (size_t i = 0; i < types.size(); ++i)
        out += (i ? "," : "") + types[i];
    return out + ")";
}

} // namespace

// Returns the empty string for text that is no signature.
std::string TQObject::NormalizeSignature(const char* signature)
{
    std::string name;
    std::vector<std::string> types;
    if (!SplitSignature(signature, name, types))
        return "";
    return Join(name, types);
}

std::string TQObject::JoinTypes(std::initializer_list<std::string> types)
{
    std::string out;
    for (const std::string& t : types)
        out += (out.empty() ? "" : ",") + t;
    return out;
}

// Registering the same class and signature again replaces the earlier slot. The constant result
// allows the call to serve as the initialiser of a static variable.
bool TQObject::AddSlot(const char* class_name, const std::string& signature, size_t nargs, Invoker invoke)
{
    std::string norm = NormalizeSignature(signature.c_str());
    Registry()[class_name ? class_name : ""][norm] = Slot{nargs, std::move(invoke)};
    return true;
}

// Looks under exactly the given class name; slots filed under a base class are not searched.
bool TQObject::HasSlot(const char* class_name, const char* slot)
{
    auto cls = Registry().find(class_name ? class_name : "");
    return cls != Registry().end() && cls->second.count(NormalizeSignature(slot)) > 0;
}

// Checks both signatures, the receiver, the registry and the argument types in that order, and
// stores nothing if one fails. The receiver is kept as a bare pointer, so it must outlive the
// connection or be disconnected first. Connecting the same pair twice stores two connections, and
// the slot then runs twice per signal.
Bool_t TQObject::Connect(const char* signal, const char* receiver_class, void* receiver, const char* slot)
{
    std::string sig_name, slot_name;
    std::vector<std::string> sig_types, slot_types;
    if (!SplitSignature(signal, sig_name, sig_types)) {
        ::Error("TQObject::Connect", "signal \"%s\" is not a signature", signal ? signal : "");
        return kFALSE;
    }
    if (!SplitSignature(slot, slot_name, slot_types)) {
        ::Error("TQObject::Connect", "slot \"%s\" is not a signature", slot ? slot : "");
        return kFALSE;
    }
    if (!receiver) {
        ::Error("TQObject::Connect", "no receiver for slot %s", slot);
        return kFALSE;
    }
    std::string cls = receiver_class ? receiver_class : "";
    std::string slot_norm = Join(slot_name, slot_types);
    if (!HasSlot(cls.c_str(), slot_norm.c_str())) {
        ::Error("TQObject::Connect", "slot %s of class %s is not registered", slot_norm.c_str(), cls.c_str());
        return kFALSE;
    }
    // A slot may take fewer arguments than the signal sends, but they must match from the left.
    // "Changed(int,double)" fits "Set(int)" and not "Set(double)", as no conversions are tried.
    bool match = slot_types.size() <= sig_types.size();
    for (size_t i = 0; match && i < slot_types.size(); ++i)
        match = slot_types[i] == sig_types[i];
    if (!match) {
        ::Error("TQObject::Connect", "slot %s does not take the arguments of signal %s", slot_norm.c_str(),
                Join(sig_name, sig_types).c_str());
        return kFALSE;
    }
    fConnections.push_back(Connection{Join(sig_name, sig_types), cls, receiver, slot_norm});
    return kTRUE;
}

// A null or empty signal or slot, or a null receiver, matches anything, so leaving out all three
// removes the object's connections altogether. The result tells whether something was removed.
Bool_t TQObject::Disconnect(const char* signal, void* receiver, const char* slot)
{
    std::string sig = signal && *signal ? NormalizeSignature(signal) : "";
    std::string sl = slot && *slot ? NormalizeSignature(slot) : "";
    size_t before = fConnections.size();
    std::vector<Connection> kept;
    for (Connection& c : fConnections) {
        bool hit = (sig.empty() || c.signal == sig) && (!receiver || c.receiver == receiver) &&
                   (sl.empty() || c.slot == sl);
        // Survivors are moved in their old order, which is also the order in which Emit calls
        // them.
        if (!hit)
            kept.push_back(std::move(c));
    }
    fConnections = std::move(kept);
    return fConnections.size() != before;
}

Int_t TQObject::NumberOfConnections(const char* signal) const
{
    std::string sig = signal && *signal ? NormalizeSignature(signal) : "";
    Int_t n = 0;
    for (const Connection& c : fConnections)
        if (sig.empty() || c.signal == sig)
            ++n;
    return n;
}

void TQObject::Emit(const char* signal, const std::vector<TQArgument>& args)
{
    if (fConnections.empty())
        return;
    std::string sig = NormalizeSignature(signal);
    // A slot may connect or disconnect: call what was connected when the signal came.
    std::vector<Connection> calls;
    for (const Connection& c : fConnections)
        if (c.signal == sig)
            calls.push_back(c);
    // Slots may emit signals themselves. The outer sender is saved and put back, so the calling
    // slot finds its own sender again after a nested emission.
    void* previous = gTQSender;
    void* sender = GetSender();
    for (const Connection& c : calls) {
        auto cls = Registry().find(c.receiver_class);
        // A connection whose slot cannot be found is passed over silently, and the remaining ones
        // are still called.
        if (cls == Registry().end())
            continue;
        auto slot = cls->second.find(c.slot);
        if (slot == cls->second.end())
            continue;
        gTQSender = sender;
        slot->second.invoke(c.receiver, args);
    }
    gTQSender = previous;
}
