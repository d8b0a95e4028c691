// Core types of the platform: the string type and the exception family that
// every layer raises and the application reports.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace Platform {

// The reference-counted UTF-16 string of the platform.
using String = QString;

// Root of every platform error; carries a readable message.
class Exception : public std::exception {
public:
    explicit Exception(String Msg) : FMessage(std::move(Msg)), FUtf8(FMessage.toStdString()) {}
    const String& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    String FMessage;
    std::string FUtf8;
};

// Input/output failures of files and streams.
class EInOutError : public Exception {
    using Exception::Exception;
};
class EFOpenError : public EInOutError {
    using EInOutError::EInOutError;
};
class EFCreateError : public EInOutError {
    using EInOutError::EInOutError;
};
class EWriteError : public EInOutError {
    using EInOutError::EInOutError;
};

// Storing and restoring components: a form file that cannot be read back
// into components, or components that cannot be written.
class EFilerError : public Exception {
    using Exception::Exception;
};
class EReadError : public EFilerError {
    using EFilerError::EFilerError;
};

// A class cast that does not hold.
class EInvalidCast : public Exception {
    using Exception::Exception;
};
// An interface that the object does not support.
class EIntfCastError : public Exception {
    using Exception::Exception;
};
// A failed assertion; the message names the unit.
class EAssertionFailed : public Exception {
    using Exception::Exception;
};
// A failing result code of an OLE or automation call, with the system's text.
class EOleSysError : public Exception {
public:
    EOleSysError(String Msg, qint32 Code) : Exception(std::move(Msg)), FErrorCode(Code) {}
    qint32 ErrorCode() const { return FErrorCode; }

private:
    qint32 FErrorCode;
};
// An error of the browser engine's document interfaces.
class EOleException : public EOleSysError {
    using EOleSysError::EOleSysError;
};

// Raises EAssertionFailed with the platform's text: "Message (Unit, line N)".
[[noreturn]] void AssertionFailed(const String& Msg, const String& Unit, int Line);

// Result codes of the interface calls.
using HRESULT = qint32;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = qint32(0x80004005u);
constexpr HRESULT E_NOINTERFACE = qint32(0x80004002u);
constexpr HRESULT E_INVALIDARG = qint32(0x80070057u);

// Raises EOleSysError for a failing code, as the runtime's safe-call check does.
void OleCheck(HRESULT Result, const String& What = {});

} // namespace Platform
