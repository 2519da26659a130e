// Signals and slots by name, as ROOT's TQObject offers them: a sender emits a signal named by its
// signature ("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)") and every slot connected to it is called,
// with gTQSender pointing to the sender during the call.
//
// There is no interpreter and no dictionary, so a receiver's slots must be registered before they
// can be connected to. The receiving side registers each slot once, by class name, method name and
// member-function pointer; the signature is built from the parameter types:
//
//     TQObject::RegisterSlot<DrawHelper>("DrawHelper", "ExecuteMagnifier", &DrawHelper::ExecuteMagnifier);
//     canvas->Connect("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)", "DrawHelper", helper,
//                     "ExecuteMagnifier(int,int,int,TObject*)");
//
// The receiver pointer given to Connect must be a pointer to the registered class (converted to
// void*, as `this` of that class is). Signatures are compared with ROOT's typedefs resolved (Int_t is
// int, Double_t is double, Option_t* is const char*) and blanks ignored; a slot may take fewer
// arguments than the signal, which then drops the trailing ones. Parameter types a slot may have:
// bool, the integral types, float, double, const char*, and pointers to TObject or to a class with
// ROOT's Class_Name(). Connections belong to the sender and end with it (copies keep none); a
// receiver that dies first must be disconnected (Disconnect) before.
#ifndef ROOTCOMPAT_TQOBJECT_H
#define ROOTCOMPAT_TQOBJECT_H

#include "Rtypes.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

class TObject;

// One argument of an emitted signal.
using TQArgument = std::variant<Long_t, Double_t, const char*, TObject*>;

class TQObject {
public:
    using Invoker = std::function<void(void* receiver, const std::vector<TQArgument>& args)>;

    TQObject() = default;
    // A copy has no connections.
    TQObject(const TQObject&) {}
    TQObject& operator=(const TQObject&) { return *this; }
    virtual ~TQObject() = default;

    // Connects this object's signal to the slot of the receiver, which is an object of the
    // registered class receiver_class. False, with an Error line, when the slot is not registered
    // for that class or its arguments do not match the signal's.
    Bool_t Connect(const char* signal, const char* receiver_class, void* receiver, const char* slot);
    // Removes the connections that match: a null (or empty) signal, receiver or slot matches any.
    // Returns whether one was removed.
    Bool_t Disconnect(const char* signal = nullptr, void* receiver = nullptr, const char* slot = nullptr);
    // How many connections this object's signal has (all signals for a null signal).
    Int_t NumberOfConnections(const char* signal = nullptr) const;

    // Calls every slot connected to the signal, in the order of connection.
    void Emit(const char* signal, const std::vector<TQArgument>& args);
    void Emit(const char* signal) { Emit(signal, std::vector<TQArgument>{}); }
    template <class... A>
    void EmitVA(const char* signal, A... args)
    {
        Emit(signal, std::vector<TQArgument>{ToArgument(args)...});
    }

    // What gTQSender is set to during an emission: this object; a class that is also a TObject
    // returns its own address so that gTQSender can be cast to it.
    virtual void* GetSender() { return this; }

    // Registers a slot of class C. Returns true (handy for static initialisers).
    template <class C, class... A>
    static bool RegisterSlot(const char* class_name, const char* method_name, void (C::*method)(A...))
    {
        std::string signature = std::string(method_name) + "(" + JoinTypes({TypeName<A>()...}) + ")";
        Invoker invoke = [method](void* receiver, const std::vector<TQArgument>& args) {
            Call<C, A...>(static_cast<C*>(receiver), method, args, std::index_sequence_for<A...>{});
        };
        return AddSlot(class_name, signature, sizeof...(A), std::move(invoke));
    }
    // Whether the class has the slot (signature compared as Connect compares it).
    static bool HasSlot(const char* class_name, const char* slot);

    // The signature with ROOT's typedefs resolved and blanks removed: "f(int,int,TObject*)".
    static std::string NormalizeSignature(const char* signature);

private:
    struct Connection {
        std::string signal; // normalised
        std::string receiver_class;
        void* receiver;
        std::string slot; // normalised
    };
    std::vector<Connection> fConnections;

    static bool AddSlot(const char* class_name, const std::string& signature, size_t nargs, Invoker invoke);
    static std::string JoinTypes(std::initializer_list<std::string> types);

    template <class T>
    static TQArgument ToArgument(T value)
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<Long_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<Double_t>(value);
        else if constexpr (std::is_convertible_v<T, const char*>)
            return static_cast<const char*>(value);
        else
            return static_cast<TObject*>(value);
    }

    template <class T>
    static T FromArgument(const TQArgument& a)
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            const Long_t* v = std::get_if<Long_t>(&a);
            return v ? static_cast<T>(*v) : T{};
        } else if constexpr (std::is_floating_point_v<T>) {
            const Double_t* v = std::get_if<Double_t>(&a);
            return v ? static_cast<T>(*v) : T{};
        } else if constexpr (std::is_same_v<T, const char*>) {
            const char* const* v = std::get_if<const char*>(&a);
            return v ? *v : nullptr;
        } else {
            TObject* const* v = std::get_if<TObject*>(&a);
            return v ? dynamic_cast<T>(*v) : nullptr;
        }
    }

    template <class C, class... A, size_t... I>
    static void Call(C* receiver, void (C::*method)(A...), const std::vector<TQArgument>& args,
                     std::index_sequence<I...>)
    {
        (receiver->*method)(FromArgument<std::decay_t<A>>(I < args.size() ? args[I] : TQArgument{Long_t(0)})...);
    }

    template <class T>
    static std::string TypeName()
    {
        using U = std::decay_t<T>;
        if constexpr (std::is_same_v<U, bool>) return "bool";
        else if constexpr (std::is_same_v<U, char>) return "char";
        else if constexpr (std::is_same_v<U, unsigned char>) return "unsigned char";
        else if constexpr (std::is_same_v<U, short>) return "short";
        else if constexpr (std::is_same_v<U, unsigned short>) return "unsigned short";
        else if constexpr (std::is_same_v<U, int>) return "int";
        else if constexpr (std::is_same_v<U, unsigned int>) return "unsigned int";
        else if constexpr (std::is_same_v<U, long>) return "long";
        else if constexpr (std::is_same_v<U, unsigned long>) return "unsigned long";
        else if constexpr (std::is_same_v<U, long long>) return "long long";
        else if constexpr (std::is_same_v<U, unsigned long long>) return "unsigned long long";
        else if constexpr (std::is_same_v<U, float>) return "float";
        else if constexpr (std::is_same_v<U, double>) return "double";
        else if constexpr (std::is_same_v<U, const char*>) return "const char*";
        else if constexpr (std::is_same_v<U, TObject*>) return "TObject*";
        else {
            static_assert(std::is_pointer_v<U>, "a slot parameter must be a number, a text or an object pointer");
            return std::string(std::remove_pointer_t<U>::Class_Name()) + "*";
        }
    }
};

// The object whose signal is being emitted (null outside an emission).
R__EXTERN void* gTQSender;

#endif // ROOTCOMPAT_TQOBJECT_H
