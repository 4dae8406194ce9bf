// What the built-ins share: how an argument is read and how a refused
// argument is worded.
//
// Every refusal of a built-in reads "<what> fuer '<call>'!", with the call
// written as the manual names it ("antoi(val,base)"). Building the messages in
// one place keeps the wording uniform over all built-ins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "value/value.h"

namespace tavelin::builtin {

// "<what> fuer '<call>'!" as an error value.
CValue refusal(std::string_view what, std::string_view call);

// The refusals the built-ins use.
CValue emptyPattern(std::string_view call);       // "Leerer regulaerer Ausdruck"
CValue invalidPattern(std::string_view call);     // "Fehlerhafter regulaerer Ausdruck"
CValue negativeParameter(std::string_view call);  // "Negativer Parameter"
CValue wrongBase(std::string_view call);          // "Falsche Basis"
CValue wrongParameter(std::string_view call);     // "Falscher Parameter"
CValue outOfRange(std::string_view call);         // "Index ausserhalb des gueltigen Bereichen"

// The text form of an argument without copying a string value's bytes
// (regular expressions and names are applied to strings all the time).
class TextOf {
  public:
    explicit TextOf(const CValue& value) {
        if (value.isString()) {
            view_ = value.str();
        } else {
            owned_ = value.text();
            view_ = owned_;
        }
    }
    TextOf(const TextOf&) = delete;
    TextOf& operator=(const TextOf&) = delete;
    std::string_view view() const { return view_; }
    operator std::string_view() const { return view_; }

  private:
    std::string owned_;
    std::string_view view_;
};

// A number base argument: its integer part when it lies from 2 to 36.
std::optional<int> numberBase(const CValue& argument);

// 1 or 0 as an integer value.
inline CValue flag(bool on) {
    return CValue::integer(on ? 1 : 0);
}

}  // namespace tavelin::builtin
