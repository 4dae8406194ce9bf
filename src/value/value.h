// Script values: the one datum type of the meta-script language.
//
// Every literal, variable, container element, argument, result and report
// attribute seen by a script is a CValue, and so is every failure of
// evaluation: it travels as an error value until a statement reports it.
// Values are copied and compared all the time, in the hot loops of large
// reports and scripts, and millions of them sit in the blocks of a large
// report, so a value is a small plain record of 48 bytes: a value only ever
// needs one of a float's number, a reference's target, a container or a
// text, so these four share one slot (an integer's number is its integer
// part, which has a field of its own). Numbers need no heap at all, short
// strings live in std::string's own buffer, and an array or dictionary sits
// behind one owned pointer that is only allocated once the container gets
// its first element. Moves only move pointers. The virtual destructor is the
// one virtual function; nothing on the hot paths dispatches.
//
// Reference values (type 5) do not own their target. Contract: the target
// must outlive every reference to it, and every copy of such a reference
// (copies of references stay references). The script engine builds them only
// for the duration of a procedure call and for assignments into report
// objects; nobody may keep one beyond that.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "output/diagnostics.h"

namespace tavelin {

// The type codes are visible to scripts (typeof), so their numbers are fixed.
enum class ValueType : int32_t {
    None = 0,
    Error = 1,
    Integer = 2,
    Float = 3,
    String = 4,
    Reference = 5,
    Array = 6,
    Dictionary = 7,
};

class CValue;
struct CValueContainer;  // the element list or map behind a container value
// Deletes a container; defined where the container is, so that inline code
// can hold the pointer while the type is incomplete.
struct CValueContainerDeleter {
    void operator()(CValueContainer* container) const;
};
using CValueContainerPtr = std::unique_ptr<CValueContainer, CValueContainerDeleter>;

// Dictionary keys are ordered by plain (unsigned) byte comparison.
using CValueMap = std::map<std::string, CValue, std::less<>>;

// A double truncated toward zero into 32 bits; anything outside the range
// (and NaN) gives -2147483648.
int32_t truncateToInt32(double d);
// The rounding step of arithmetic results and of float text: 1e-05 away
// from zero, with 1e-05 taken in single precision (9.99999975e-06), which
// is what makes 2.99999 stay below 3 while 2.999996 reaches it.
inline constexpr double kNudge = static_cast<double>(1e-05f);
inline double nudgeAwayFromZero(double d) { return d >= 0 ? d + kNudge : d - kNudge; }

class CValue {
public:
    // --- construction: each leaves the type lock clear ---
    CValue() = default;                              // none value
    explicit CValue(int32_t value);                  // integer value
    explicit CValue(double value);                   // float value, clamped, integer part truncated
    explicit CValue(std::string text);               // string value
    explicit CValue(std::string_view text) : CValue(std::string(text)) {}
    explicit CValue(const char* text) : CValue(std::string(text)) {}
    // An empty array or dictionary; other codes give that type with zero
    // content (Reference, which needs a target, gives a none value).
    explicit CValue(ValueType type);
    // Copy with the as-reference flag: with the flag the result refers to
    // `source` (or to its target when `source` is a reference). The
    // reference may be used to change the target although `source` is
    // passed as const. Without the flag it is the plain copy below.
    CValue(const CValue& source, bool asReference);
    // A reference copied stays a reference to the same target; any other
    // value is copied with a deep copy of its elements.
    CValue(const CValue& other);
    CValue(CValue&& other) noexcept;  // `other` is left a none value (its lock stays)
    virtual ~CValue();

    // Raw replacement (the C++ side of values, not the script's assignment):
    // the value becomes a copy of `other` as the copy constructor would make
    // it; its own type lock stays as it is. Safe when `other` lives inside
    // this value's container.
    CValue& operator=(const CValue& other);
    CValue& operator=(CValue&& other) noexcept;

    // Factories that read better than the constructors at call sites.
    static CValue integer(int32_t value) { return CValue(value); }
    static CValue real(double value) { return CValue(value); }
    // A float that is the result of arithmetic: clamped, and its integer
    // part taken after nudging away from zero (2.999996 gives 3).
    static CValue arithmeticResult(double value);
    static CValue string(std::string text) { return CValue(std::move(text)); }
    static CValue error(std::string message);
    static CValue array() { return CValue(ValueType::Array); }
    static CValue dictionary() { return CValue(ValueType::Dictionary); }

    // The shared, process-wide none value that element access returns when
    // no element exists. Copy it; never modify it.
    static const CValue& noneValue();

    // Turns this value itself (not a reference's target) into an error value
    // with number and integer part 0 and the message as its text.
    void setError(std::string message);

    // --- inspection ---
    // The raw type code; 5 for a reference (typeof shows it).
    ValueType type() const { return static_cast<ValueType>(type_); }
    int typeCode() const { return static_cast<int>(type_); }
    bool isReference() const { return type() == ValueType::Reference; }
    // A reference stands for its target (one level: a reference to a
    // reference is never built).
    const CValue& deref() const { return isReference() ? *slot_.target : *this; }
    CValue& deref() { return isReference() ? *slot_.target : *this; }
    // Everything below looks through a reference.
    ValueType kind() const { return deref().type(); }
    bool isNone() const { return kind() == ValueType::None; }
    bool isError() const { return kind() == ValueType::Error; }
    bool isInteger() const { return kind() == ValueType::Integer; }
    bool isFloat() const { return kind() == ValueType::Float; }
    bool isNumber() const { return isInteger() || isFloat(); }
    bool isString() const { return kind() == ValueType::String; }
    bool isArray() const { return kind() == ValueType::Array; }
    bool isDictionary() const { return kind() == ValueType::Dictionary; }
    bool isContainer() const { return isArray() || isDictionary(); }
    bool isNoneOrError() const { return isNone() || isError(); }
    bool typeLocked() const { return deref().locked_; }

    double number() const {
        const CValue& v = deref();
        if (v.type() == ValueType::Float) return v.slot_.number;
        return v.type() == ValueType::Integer ? static_cast<double>(v.int_) : 0.0;
    }
    int32_t intPart() const { return deref().int_; }
    // The raw text field: a string's bytes or an error's message, else empty.
    const std::string& str() const {
        const CValue& v = deref();
        return v.holdsText() ? v.slot_.text : noText();
    }

    // The text form: decimal integers, floats as "%1.3f" (or "1.#INF" /
    // "-1.#INF" from 1e+50 on), strings and messages as they are, "" for
    // none, "[%d Elements]" for containers.
    std::string text() const;
    // Appends the text form to `out` (no temporary string).
    void appendText(std::string& out) const;

    // String: not empty; anything else: integer part not 0.
    bool truth() const;
    // The test under unary '!' for non-strings: integer part 0, but false
    // for none and error values. (A string is false when it is empty.)
    bool isFalse() const;

    // --- script assignment ---
    // Both sides are dereferenced; assigning a value to itself does nothing.
    // A type-locked destination refuses a source of another type and the
    // result is the shared error "Zuweisung an inkompatible Variable!";
    // otherwise the destination takes a deep copy of the source's content
    // and the result is the destination.
    const CValue& assign(const CValue& source);
    // The same for a value that is given away: its content is moved instead
    // of copied (a long text is then never copied on its way into a
    // variable). A reference given away is assigned as above.
    const CValue& assign(CValue&& source);

    // --- arithmetic: new values, the operands stay unchanged ---
    CValue add(const CValue& right) const;
    CValue sub(const CValue& right) const;
    CValue mul(const CValue& right) const;
    CValue div(const CValue& right) const;
    CValue mod(const CValue& right) const;
    CValue pow(const CValue& right) const;
    CValue neg() const;

    // --- comparisons: false when either side is none or error ---
    bool equals(const CValue& right) const;
    bool less(const CValue& right) const;
    bool lessEqual(const CValue& right) const;
    bool greater(const CValue& right) const;
    bool greaterEqual(const CValue& right) const;

    // && and ||: false when either operand is none or error.
    static bool logicalAnd(const CValue& a, const CValue& b);
    static bool logicalOr(const CValue& a, const CValue& b);

    // --- element operations (the container is dereferenced first) ---
    // Element count of a container, byte length of a string, else -1.
    int64_t size() const;
    // The element itself, or a shared none or error value (copy those,
    // never modify them). An array index that is not a number reports
    // "FEHLER: Nichtnumerischer Wert als Index fuer Array benutzt!" and its
    // integer part is used; dictionary keys are the index's text form.
    const CValue& element(const CValue& index) const;
    // The same lookup for callers that change or descend into the element:
    // the element, or nullptr when there is none; `missing`, if given, then
    // receives what element() would have returned.
    CValue* mutableElement(const CValue& index, const CValue** missing = nullptr);
    // Writes by assignment; appends at index == size of an array; a none
    // value erases a dictionary key. Reports "Warnung: Ueberschreiten des
    // Behaelterlimits!" when the container reaches the container limit.
    bool setElement(const CValue& index, const CValue& value);
    bool setElement(const CValue& index, CValue&& value);
    // Appends to an array (setElement at index size); false for other types.
    bool append(CValue value);
    // Removes one element (following array elements move down).
    bool removeElement(const CValue& index);
    // Removes all elements of an array or dictionary.
    void clear();
    // Array: the position itself as an integer; dictionary: the key at that
    // position in key order as a string; otherwise a none value. Walking a
    // dictionary with rising positions costs linear time in total.
    CValue keyAt(int64_t position) const;
    // Exchanges the contents of the two (dereferenced) values. Refused
    // (false) when it would give a type-locked value another type.
    bool swap(CValue& other);

    // Direct access for C++ callers: the elements of an array and the
    // entries of a dictionary (empty for every other type).
    const std::vector<CValue>& items() const;
    const CValueMap& entries() const;
    // Mutable element list of an array (e.g. for sorting in place); nullptr
    // if the value is not an array.
    std::vector<CValue>* mutableItems();

protected:
    void setTypeLock() { locked_ = true; }

private:
    friend class ValueAccess;  // the element helpers of value.cpp

    // What the shared slot holds, by type: Float the number, Reference the
    // target (not owned), Array and Dictionary the container (owned; null
    // while empty), String and Error the text; the others nothing.
    union Slot {
        double number;
        CValue* target;
        CValueContainer* container;
        std::string text;
        Slot() : number(0) {}
        ~Slot() {}
    };

    static const std::string& noText() {
        static const std::string empty;
        return empty;
    }
    bool holdsText() const {
        return type() == ValueType::String || type() == ValueType::Error;
    }
    bool holdsContainer() const {
        return type() == ValueType::Array || type() == ValueType::Dictionary;
    }
    void setType(ValueType type) { type_ = static_cast<uint8_t>(type); }
    // Releases what the slot holds and leaves a none value (the lock stays).
    void release() noexcept;
    // For a value that holds nothing: becomes a copy of `other` (a
    // reference copied stays a reference), elements deep-copied.
    void copyFrom(const CValue& other);
    // For a value that holds nothing: takes over `other`'s content and
    // leaves `other` a none value.
    void moveFrom(CValue& other) noexcept;

    // Neither a text nor a container: the whole content is the fields.
    bool holdsNothingOwned() const { return !holdsText() && !holdsContainer(); }
    // Copies the fields of a value that owns nothing (this one owns nothing
    // either); the type lock stays.
    void copyPlain(const CValue& other) {
        if (other.type() == ValueType::Reference)
            slot_.target = other.slot_.target;
        else
            slot_.number = other.slot_.number;
        int_ = other.int_;
        type_ = other.type_;
    }
    // The general cases of the assignment operators.
    void replaceFrom(const CValue& other);
    void replaceFrom(CValue&& other) noexcept;

    void copyContainerFrom(const CValue& source);  // deep copy of source's elements
    // Takes over the content of `source` (a plain, non-reference value that
    // does not live inside this one); the type lock stays.
    void takeContent(CValue&& source);
    CValueContainer& container();  // allocated on first use

    int32_t int_ = 0;
    uint8_t type_ = static_cast<uint8_t>(ValueType::None);
    bool locked_ = false;
    Slot slot_;
};

// A reference value (type 5); it adds nothing but its class identity.
class CReference : public CValue {
public:
    explicit CReference(CValue& target) : CValue(target, true) {}
};

// A type-locked array: the program's output lists (of units, regions, the
// template header and footer) and the lists of the report objects. Scripts
// can change its elements but never turn it into another type. The changed
// flag tells the template writers that lines were appended.
class CValArray : public CValue, public DiagnosticContext {
public:
    CValArray() : CValue(ValueType::Array) { setTypeLock(); }
    CValArray(const CValArray& other) : CValue(other), changed_(other.changed_) { setTypeLock(); }
    CValArray(CValArray&& other) noexcept : CValue(std::move(other)), changed_(other.changed_) {
        setTypeLock();
        other.CValue::operator=(CValue(ValueType::Array));
    }
    CValArray& operator=(const CValArray& other) {
        CValue::operator=(other);
        changed_ = other.changed_;
        return *this;
    }
    CValArray& operator=(CValArray&& other) noexcept {
        CValue::operator=(std::move(other));
        changed_ = other.changed_;
        other.CValue::operator=(CValue(ValueType::Array));
        return *this;
    }

    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    // Appends one line as a string element and marks the list as changed
    // (with the container limit warning of every append).
    void appendLine(std::string line);
    // The lines; each is normally a string value.
    const std::vector<CValue>& lines() const { return items(); }
    size_t lineCount() const { return items().size(); }
    // Empties the list; the changed flag stays.
    void clearLines() { clear(); }

    // Diagnostics arising in this list's context arrive as comment lines.
    void appendDiagnostic(const std::string& line) override;

private:
    bool changed_ = false;
};

// --- inline parts of the hot paths ---

inline void CValue::release() noexcept {
    if (holdsText()) {
        slot_.text.~basic_string();
    } else if (holdsContainer() && slot_.container) {
        CValueContainerDeleter()(slot_.container);
    }
    slot_.number = 0;
    int_ = 0;
    type_ = static_cast<uint8_t>(ValueType::None);
}

inline void CValue::copyFrom(const CValue& other) {
    if (other.holdsText()) {
        new (&slot_.text) std::string(other.slot_.text);
    } else if (other.holdsContainer()) {
        slot_.container = nullptr;
        if (other.slot_.container) copyContainerFrom(other);
    } else if (other.type() == ValueType::Reference) {
        slot_.target = other.slot_.target;
    } else {
        slot_.number = other.slot_.number;
    }
    int_ = other.int_;
    type_ = other.type_;
}

inline void CValue::moveFrom(CValue& other) noexcept {
    if (other.holdsText()) {
        new (&slot_.text) std::string(std::move(other.slot_.text));
        other.slot_.text.~basic_string();
    } else if (other.holdsContainer()) {
        slot_.container = other.slot_.container;
    } else if (other.type() == ValueType::Reference) {
        slot_.target = other.slot_.target;
    } else {
        slot_.number = other.slot_.number;
    }
    int_ = other.int_;
    type_ = other.type_;
    other.slot_.number = 0;
    other.int_ = 0;
    other.type_ = static_cast<uint8_t>(ValueType::None);
}

inline CValue::CValue(int32_t value) : int_(value) { setType(ValueType::Integer); }

inline CValue::~CValue() { release(); }

inline CValue::CValue(const CValue& other) { copyFrom(other); }

// Numbers, none values and references are assigned all the time (every
// word, every operand); they own nothing, so their fields are all there is
// to copy.
inline CValue& CValue::operator=(const CValue& other) {
    if (this == &other) return *this;
    if (holdsNothingOwned() && other.holdsNothingOwned())
        copyPlain(other);
    else
        replaceFrom(other);
    return *this;
}

inline CValue& CValue::operator=(CValue&& other) noexcept {
    if (this == &other) return *this;
    if (holdsNothingOwned() && other.holdsNothingOwned()) {
        copyPlain(other);
        other.slot_.number = 0;
        other.int_ = 0;
        other.type_ = static_cast<uint8_t>(ValueType::None);
    } else {
        replaceFrom(std::move(other));
    }
    return *this;
}

inline CValue::CValue(CValue&& other) noexcept { moveFrom(other); }

}  // namespace tavelin
