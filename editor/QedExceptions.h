/*
 * Defines the engine's exception hierarchy: EQedException extends std::runtime_error with a 16-bit
 * error code, a macro stamps out named subclasses with default messages, and EEditorError builds
 * its message from ErrorMessage, so a handler that catches by base type can still read the code.
 */
#pragma once
// The engine's exceptions. Each carries an error code besides its message.

#include "editor/QedErrors.h"
#include "fileio/InOutError.h"

#include <stdexcept>
#include <string>

namespace qed {

class EQedException : public std::runtime_error {
public:
    // The code defaults to 0, so an exception raised with a message alone reports no error code.
    explicit EQedException(const std::string& message, ErrorCode code = 0)
        : std::runtime_error(message), code_(code) {}
    ErrorCode Code() const { return code_; }

private:
    ErrorCode code_;
};

// Each generated class takes an optional message, falls back to Text when none is given, and
// passes it with the code to Parent.
#define QED_EXCEPTION(Name, Parent, Text)                                                          \
    class Name : public Parent {                                                                   \
    public:                                                                                        \
        explicit Name(const std::string& message = Text, ErrorCode code = 0)                       \
            : Parent(message, code) {}                                                             \
    };

// Group bases such as EControllerError and ECmdProcessorError default to an empty message, so a
// handler can catch a whole group while the leaf classes supply the text.
QED_EXCEPTION(ENoTimersAvailable, EQedException, "No Window's timers are available")
QED_EXCEPTION(EControllerError, EQedException, "")
QED_EXCEPTION(ENoControllerAssigned, EControllerError, "No Controller assigned")
QED_EXCEPTION(ECmdProcessorError, EQedException, "")
QED_EXCEPTION(EDuplicateCommand, ECmdProcessorError,
              "Duplicate command found while adding a new command to the table")
QED_EXCEPTION(ETableNotFound, ECmdProcessorError,
              "Command table not found or command table index out of range")
QED_EXCEPTION(EFixedFontError, EQedException, "")
QED_EXCEPTION(EInvalidFixedFont, EFixedFontError,
              "Invalid font assignment. Font must be a fixed font")
QED_EXCEPTION(EInvalidFontParam, EFixedFontError,
              "Invalid font assignemnt. Font must be a TFont or TQedFixedFont")

#undef QED_EXCEPTION

// An editing failure: the message of its code.
class EEditorError : public EQedException {
public:
    explicit EEditorError(ErrorCode code) : EQedException(ErrorMessage(code), code) {}

protected:
    // Lets subclasses give their own text instead of the code's message, as the line and paragraph
    // errors below do with code 0.
    EEditorError(const std::string& message, ErrorCode code) : EQedException(message, code) {}
};

class EInvalidLineOrCol : public EEditorError {
public:
    EInvalidLineOrCol() : EEditorError("Invalid line or column", 0) {}
};

class EInvalidLineOrPara : public EEditorError {
public:
    EInvalidLineOrPara() : EEditorError("Invalid line or paragraph index", 0) {}
};

} // namespace qed
