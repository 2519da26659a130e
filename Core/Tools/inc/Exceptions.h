// The exception classes through which the core library and the program report failures.
// Each carries one message text, returned by what(). The four of the logic_error family mark
// programming errors (a null or out-of-range argument, a missing implementation); the seven of
// the runtime_error family mark failures of the run (files, formats, registries, set-up).
#ifndef KORVANE_EXCEPTIONS_H
#define KORVANE_EXCEPTIONS_H

#include <stdexcept>
#include <string>

namespace Exceptions {

class NullPointerException : public std::logic_error {
public:
    explicit NullPointerException(const std::string& message);
};

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message);
};

class LogicErrorException : public std::logic_error {
public:
    explicit LogicErrorException(const std::string& message);
};

class OutOfBoundsException : public std::logic_error {
public:
    explicit OutOfBoundsException(const std::string& message);
};

class ClassInitializationException : public std::runtime_error {
public:
    explicit ClassInitializationException(const std::string& message);
};

class RuntimeErrorException : public std::runtime_error {
public:
    explicit RuntimeErrorException(const std::string& message);
};

class UnknownClassRegistrationException : public std::runtime_error {
public:
    explicit UnknownClassRegistrationException(const std::string& message);
};

class ExistingClassRegistrationException : public std::runtime_error {
public:
    explicit ExistingClassRegistrationException(const std::string& message);
};

class FileNotIsOpenException : public std::runtime_error {
public:
    explicit FileNotIsOpenException(const std::string& message);
};

class FileIsBadException : public std::runtime_error {
public:
    explicit FileIsBadException(const std::string& message);
};

class FormatErrorException : public std::runtime_error {
public:
    explicit FormatErrorException(const std::string& message);
};

} // namespace Exceptions

#endif // KORVANE_EXCEPTIONS_H
