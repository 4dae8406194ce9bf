// The evaluator's failures: the error codes with their texts, the exception
// that carries a failure out of the parser and evaluator, and the record of
// the last failure.
//
// Failures are thrown rather than returned because they arise deep inside
// the recursive parse and evaluation (an index inside an argument inside a
// parenthesis) and must leave all of it at once; `evaluate` catches them and
// turns them into an error value and a returned code. The table of texts is
// kept here, code next to text, so that every message of a coded failure
// comes from one place.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavelin {

// The codes are returned by evaluate(), so their numbers are fixed. kMessage
// (-1) means the detail text is the whole message.
enum ExpressionErrorCode : int {
    kMessage = -1,
    kOk = 0,
    kSyntax = 1,
    kBrackets = 2,
    kDivisionByZero = 3,
    kUnknownVariable = 4,
    kUnknownFunction = 5,
    kParameterCount = 6,
    kArgumentMissing = 7,
    kEmptyExpression = 8,
    kValueError = 9,
    kRecursionDepth = 10,
    kBadIndex = 11,
    kInternal = 12,
    kBadFloat = 13,
    kRestricted = 14,
};

// The table text of a code ("Syntaktischer Fehler." for 1); empty for codes
// outside the table.
std::string_view expressionErrorText(int code);

class CExpressionException : public std::exception {
  public:
    // A coded failure with the table text and a detail (usually empty).
    explicit CExpressionException(int code, std::string detail = {})
        : code_(code), detail_(std::move(detail)) {}
    // A failure with a message of its own and the code to return.
    static CExpressionException withMessage(int code, std::string message) {
        CExpressionException e(code);
        e.message_ = std::move(message);
        e.hasMessage_ = true;
        return e;
    }

    int code() const { return code_; }
    const std::string& detail() const { return detail_; }
    // The message as the error value carries it: the failure's own message;
    // for code -1 the detail; else the table text, a blank and the detail.
    std::string message() const;
    const char* what() const noexcept override { return "expression failure"; }

  private:
    int code_;
    std::string detail_;
    std::string message_;
    bool hasMessage_ = false;
};

// The last evaluation failure of the process (overwritten by every failure).
struct LastEvaluationError {
    int code = 0;
    std::string token;       // the token text at which it happened
    std::string expression;  // the expression text being evaluated
};
LastEvaluationError& lastEvaluationError();

}  // namespace tavelin
