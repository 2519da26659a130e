// Constructors of the exception classes; defined out of line so that each class has one home.
#include "Exceptions.h"

namespace Exceptions {

// Hands the message of each exception to its standard base class, which decides what handlers
// catch it. The first four classes build on std::logic_error, the others on std::runtime_error; a
// handler for std::exception receives both groups.
NullPointerException::NullPointerException(const std::string& message) : std::logic_error(message) {}
NotImplementedException::NotImplementedException(const std::string& message)
    : std::logic_error(message) {}
LogicErrorException::LogicErrorException(const std::string& message) : std::logic_error(message) {}
OutOfBoundsException::OutOfBoundsException(const std::string& message) : std::logic_error(message) {}

// From here on the base is std::runtime_error, so a handler for std::logic_error does not see
// these. Moving a class between the groups changes which existing handlers catch it.
ClassInitializationException::ClassInitializationException(const std::string& message)
    : std::runtime_error(message) {}
RuntimeErrorException::RuntimeErrorException(const std::string& message)
    : std::runtime_error(message) {}
UnknownClassRegistrationException::UnknownClassRegistrationException(const std::string& message)
    : std::runtime_error(message) {}
ExistingClassRegistrationException::ExistingClassRegistrationException(const std::string& message)
    : std::runtime_error(message) {}
FileNotIsOpenException::FileNotIsOpenException(const std::string& message)
    : std::runtime_error(message) {}
FileIsBadException::FileIsBadException(const std::string& message) : std::runtime_error(message) {}
FormatErrorException::FormatErrorException(const std::string& message)
    : std::runtime_error(message) {}

} // namespace Exceptions
