// The error table of the evaluator and the message rule of its failures.
#include "script/expression_error.h"

#include <array>

namespace tavelin {
namespace {

// Indexed directly by the error code, so the position of a text is its number: a text for a new
// code goes at the end. The 15 entries cover the codes 0 to 14.
constexpr std::array<std::string_view, 15> kTexts = {
    /*  0 */ "Ok.",
    /*  1 */ "Syntaktischer Fehler.",
    /*  2 */ "Klammerung Fehlerhaft.",
    /*  3 */ "Division durch Null.",
    /*  4 */ "Zugriff auf unbekannte Variable.",
    /*  5 */ "Unbekannte Funktion.",
    /*  6 */ "Falsche Anzahl von Parametern.",
    /*  7 */ "Argument fehlt.",
    /*  8 */ "Leerer Ausdruck.",
    /*  9 */ "Value Fehler.",
    /* 10 */ "Ueberlauf der Rekursionstiefe.",
    /* 11 */ "Index oder Key ungueltig.",
    /* 12 */ "Interner Fehler in Datenstruktur.",
    /* 13 */ "Fehlerhafte Fliesskommazahl.",
    /* 14 */ "Gesperrte Funktion im Restricted-Modus.",
};

}  // namespace

std::string_view expressionErrorText(int code) {
    // kMessage (-1) ends here too and gets an empty text.
    if (code < 0 || code >= static_cast<int>(kTexts.size())) return {};
    return kTexts[code];
}

std::string CExpressionException::message() const {
    if (hasMessage_) return message_;
    if (code_ == kMessage) return detail_;
    // With an empty detail the blank is still added: code 1 gives the table text followed by one
    // space.
    std::string text(expressionErrorText(code_));
    text += ' ';
    text += detail_;
    return text;
}

LastEvaluationError& lastEvaluationError() {
    static LastEvaluationError record;
    return record;
}

}  // namespace tavelin
