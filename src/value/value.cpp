// Script values: construction, text form, arithmetic, comparison and the
// element operations of arrays and dictionaries.
//
// The arithmetic follows one rule table per operator, keyed by the types of
// the two operands; the quirks of that table (the type of a result is the
// left operand's, a string on the right of a number is an error, a
// container on either side leaves the left operand unchanged) are the
// language's and scripts depend on them. Integer arithmetic wraps around in
// 32 bits instead of invoking undefined behaviour, and every conversion of a
// double to an integer goes through truncateToInt32, which is defined for
// every input. Text forms of numbers are formatted into a stack buffer, so
// comparisons and dictionary keys of numbers allocate nothing.
#include "value/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "output/settings.h"

namespace tavelin {

// The element list or map behind a container value, with the position of
// the last keyAt() so that a walk over a dictionary's keys stays linear.
struct CValueContainer {
    std::vector<CValue> items;
    CValueMap entries;
    mutable int64_t cachedPosition = -1;
    mutable CValueMap::const_iterator cachedEntry;

    CValueContainer() = default;
    CValueContainer(const CValueContainer& other) : items(other.items), entries(other.entries) {}
    void forgetPosition() { cachedPosition = -1; }
};

// Blocks of large reports hold millions of values; keep the record small.
static_assert(sizeof(void*) != 8 || sizeof(CValue) <= 48, "CValue grew beyond 48 bytes");

void CValueContainerDeleter::operator()(CValueContainer* container) const {
    std::default_delete<CValueContainer>()(container);
}

namespace {

// The one place that creates containers; the value that receives the
// pointer owns it and frees it through CValueContainerDeleter.
template <typename... Args>
CValueContainer* makeContainer(Args&&... args) {
    return CValueContainerPtr(new CValueContainer(std::forward<Args>(args)...)).release();
}

constexpr double kFloatLimit = 1e50;
constexpr double kDivisorEpsilon = 1e-05;
// 1e-6 as single precision, the absolute tolerance of numeric equality.
constexpr double kEqualAbsolute = 9.999999974752427e-07;
constexpr double kEqualRelative = 1e-06;

constexpr const char* kUntyped = "Operation mit typlosem Operanden.";
constexpr const char* kDivisionByZero = "Division durch Null.";
constexpr const char* kStringToNumber = "String kann nicht in numerischen Wert gewandelt werden.";
constexpr const char* kStringSub = "Strings koennen nicht in Subtraktionen verwendet werden.";
constexpr const char* kStringMul = "Strings koennen nicht in Multiplikationen verwendet werden.";
constexpr const char* kStringDiv = "Strings koennen nicht in Divisionen verwendet werden.";
constexpr const char* kStringMod = "Strings koennen nicht in Modulooperation verwendet werden.";
constexpr const char* kStringModFloat = "Strings koennen nicht in Modulooperationen verwendet werden.";
constexpr const char* kStringNeg = "Negierung eines Strings nicht moeglich.";
constexpr const char* kNonNumericIndex = "FEHLER: Nichtnumerischer Wert als Index fuer Array benutzt!";
constexpr const char* kContainerLimit = "Warnung: Ueberschreiten des Behaelterlimits!";

// The fixed errors of element access and assignment: one shared value each,
// made on first use and never changed.
const CValue& containerIndexError() {
    static const CValue value = CValue::error("Behaelter als Index/Schluessel verwendet.");
    return value;
}
const CValue& outOfRangeError() {
    static const CValue value =
        CValue::error("Index bzw. Schluessel ausserhalb des gueltigen Bereiches");
    return value;
}
const CValue& incompatibleError() {
    static const CValue value = CValue::error("Zuweisung an inkompatible Variable!");
    return value;
}

double clampFloat(double d) {
    if (d > kFloatLimit) return kFloatLimit;
    if (d < -kFloatLimit) return -kFloatLimit;
    return d;
}

int32_t wrap(int64_t v) { return static_cast<int32_t>(v); }  // modular since C++20

// The text form without allocation: numbers and containers are written
// into `buffer`, strings and messages are viewed in place.
constexpr size_t kTextBuffer = 96;
std::string_view textView(const CValue& value, char (&buffer)[kTextBuffer]) {
    const CValue& v = value.deref();
    switch (v.type()) {
        case ValueType::Integer: {
            auto result = std::to_chars(buffer, buffer + kTextBuffer, v.intPart());
            return std::string_view(buffer, result.ptr - buffer);
        }
        case ValueType::Float: {
            double d = v.number();
            if (std::fabs(d) >= kFloatLimit) return d < 0 ? "-1.#INF" : "1.#INF";
            int n = std::snprintf(buffer, kTextBuffer, "%1.3f", nudgeAwayFromZero(d));
            return std::string_view(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        }
        case ValueType::String:
        case ValueType::Error: return v.str();
        case ValueType::Array:
        case ValueType::Dictionary: {
            int n = std::snprintf(buffer, kTextBuffer, "[%lld Elements]",
                                  static_cast<long long>(v.size()));
            return std::string_view(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        }
        default: return {};
    }
}

// The array position an index designates; a non-numeric index is reported
// and its integer part used all the same.
int32_t arrayPosition(const CValue& index) {
    if (!index.isNumber()) report(kNonNumericIndex);
    return index.intPart();
}

void checkLimit(int64_t size) {
    if (size == settings().containerLimit) report(kContainerLimit);
}

enum class Op { Add, Sub, Mul, Div, Mod, Pow };

// The message for a string on the right of a number (the "%" row has its
// own wording, distinct from the string-on-the-left messages).
const char* numberWithStringMessage(Op op) {
    switch (op) {
        case Op::Add: return kStringToNumber;
        case Op::Sub: return kStringSub;
        case Op::Mul:
        case Op::Pow: return kStringMul;
        case Op::Div: return kStringDiv;
        case Op::Mod: return kStringMod;
    }
    return kStringMul;
}

const char* stringLeftMessage(Op op, ValueType right) {
    switch (op) {
        case Op::Sub: return kStringSub;
        case Op::Mul:
        case Op::Pow: return kStringMul;
        case Op::Div: return kStringDiv;
        case Op::Mod:
            if (right == ValueType::Integer) return kStringDiv;
            if (right == ValueType::Float) return kStringModFloat;
            return kStringMod;
        case Op::Add: break;
    }
    return kStringMul;
}

// Integer quotient and remainder; false for a zero divisor and for the
// one quotient that does not fit (-2147483648 / -1).
bool integerDivide(int32_t left, int32_t right, Op op, int32_t& result) {
    if (right == 0 || (left == INT32_MIN && right == -1)) return false;
    result = op == Op::Div ? left / right : left % right;
    return true;
}

CValue integerLeft(int32_t left, const CValue& right, Op op) {
    int32_t r;
    if (right.isInteger()) {
        r = right.intPart();
    } else {  // float: nudged and truncated, first checked as a divisor
        double rf = right.number();
        if ((op == Op::Div || op == Op::Mod) && std::fabs(rf) < kDivisorEpsilon)
            return CValue::error(kDivisionByZero);
        r = truncateToInt32(nudgeAwayFromZero(rf));
    }
    switch (op) {
        case Op::Add: return CValue(wrap(int64_t{left} + r));
        case Op::Sub: return CValue(wrap(int64_t{left} - r));
        case Op::Mul: return CValue(wrap(int64_t{left} * r));
        case Op::Div:
        case Op::Mod: {
            int32_t result;
            if (!integerDivide(left, r, op, result)) return CValue::error(kDivisionByZero);
            return CValue(result);
        }
        case Op::Pow: return CValue(truncateToInt32(std::pow(double(left), double(r))));
    }
    return CValue();
}

CValue floatLeft(double left, const CValue& right, Op op) {
    bool integerRight = right.isInteger();
    double r = right.number();
    switch (op) {
        case Op::Add: return CValue::arithmeticResult(left + r);
        case Op::Sub: return CValue::arithmeticResult(left - r);
        case Op::Mul: return CValue::arithmeticResult(left * r);
        case Op::Div:
            if (integerRight ? right.intPart() == 0 : std::fabs(r) < kDivisorEpsilon)
                return CValue::error(kDivisionByZero);
            return CValue::arithmeticResult(left / r);
        case Op::Mod: {
            if (!integerRight && std::fabs(r) < kDivisorEpsilon) return CValue::error(kDivisionByZero);
            int32_t divisor = integerRight ? right.intPart() : truncateToInt32(r);
            int32_t result;
            if (!integerDivide(truncateToInt32(left), divisor, op, result))
                return CValue::error(kDivisionByZero);
            return CValue::arithmeticResult(result);
        }
        case Op::Pow:
            if (integerRight && right.intPart() == 2) return CValue::arithmeticResult(left * left);
            return CValue::arithmeticResult(std::pow(left, r));
    }
    return CValue();
}

CValue stringLeft(const CValue& left, const CValue& right, Op op) {
    if (op != Op::Add) return CValue::error(stringLeftMessage(op, right.type()));
    std::string result;
    char buffer[kTextBuffer];
    std::string_view tail = textView(right, buffer);
    result.reserve(left.str().size() + tail.size());
    result.append(left.str()).append(tail);
    return CValue(std::move(result));
}

CValue arithmetic(const CValue& leftOperand, const CValue& rightOperand, Op op) {
    const CValue& left = leftOperand.deref();
    const CValue& right = rightOperand.deref();
    // Two integers, by far the commonest case, go straight to the rule.
    if (left.type() == ValueType::Integer && right.type() == ValueType::Integer)
        return integerLeft(left.intPart(), right, op);
    if (left.isNone() || right.isNone()) return CValue::error(kUntyped);
    if (right.isError()) return CValue::error(right.str());
    if (left.isError() || left.isContainer() || right.isContainer()) return left;
    switch (left.type()) {
        case ValueType::Integer:
            if (right.isString()) return CValue::error(numberWithStringMessage(op));
            return integerLeft(left.intPart(), right, op);
        case ValueType::Float:
            if (right.isString()) return CValue::error(numberWithStringMessage(op));
            return floatLeft(left.number(), right, op);
        case ValueType::String: return stringLeft(left, right, op);
        default: return left;
    }
}

enum class Cmp { Eq, Lt, Le, Gt, Ge };

template <typename T>
bool ordered(const T& a, const T& b, Cmp how) {
    switch (how) {
        case Cmp::Eq: return a == b;
        case Cmp::Lt: return a < b;
        case Cmp::Le: return a <= b;
        case Cmp::Gt: return a > b;
        case Cmp::Ge: return a >= b;
    }
    return false;
}

bool numbersEqual(double a, double b) {
    double difference = a - b;
    if (std::fabs(difference) < kEqualAbsolute) return true;
    double larger = std::fabs(a) > std::fabs(b) ? a : b;
    return std::fabs(difference / larger) <= kEqualRelative;
}

bool compare(const CValue& leftOperand, const CValue& rightOperand, Cmp how) {
    const CValue& left = leftOperand.deref();
    const CValue& right = rightOperand.deref();
    // Two integers are ordered as their doubles are (equality has its
    // tolerance, which large integers feel, and takes the general way).
    if (how != Cmp::Eq && left.type() == ValueType::Integer && right.type() == ValueType::Integer)
        return ordered(left.intPart(), right.intPart(), how);
    if (left.isNoneOrError() || right.isNoneOrError()) return false;
    if (left.isString() || right.isString()) {
        // Byte order of the text forms; string_view compares unsigned bytes.
        char bufferLeft[kTextBuffer], bufferRight[kTextBuffer];
        return ordered(textView(left, bufferLeft), textView(right, bufferRight), how);
    }
    if (!left.isNumber() || !right.isNumber()) return false;
    if (how == Cmp::Eq) return numbersEqual(left.number(), right.number());
    return ordered(left.number(), right.number(), how);
}

}  // namespace

// Element access needs the container internals; it lives in one place.
class ValueAccess {
public:
    // The element an index designates in `container` (dereferenced), or
    // nullptr with `missing` set to the value element() returns then.
    static const CValue* locate(const CValue& containerValue, const CValue& indexValue,
                                const CValue*& missing) {
        const CValue& c = containerValue.deref();
        const CValue& index = indexValue.deref();
        if (c.isError()) {
            missing = &c;
            return nullptr;
        }
        if (index.isError()) {
            missing = &index;
            return nullptr;
        }
        if (index.isContainer()) {
            missing = &containerIndexError();
            return nullptr;
        }
        missing = &CValue::noneValue();
        if (c.isArray()) {
            int32_t position = arrayPosition(index);
            const std::vector<CValue>& items = c.items();
            if (position >= 0 && static_cast<size_t>(position) < items.size()) return &items[position];
            missing = &outOfRangeError();
            return nullptr;
        }
        if (c.isDictionary() && c.slot_.container) {
            char buffer[kTextBuffer];
            const CValueMap& entries = c.slot_.container->entries;
            auto found = entries.find(textView(index, buffer));
            if (found != entries.end()) return &found->second;
        }
        return nullptr;
    }

    static bool store(CValue& containerValue, const CValue& indexValue, CValue&& value) {
        CValue& c = containerValue.deref();
        const CValue& index = indexValue.deref();
        if (index.isContainer()) return false;
        if (c.isDictionary()) return storeInDictionary(c, index, std::move(value));
        if (c.isArray()) return storeInArray(c, index, std::move(value));
        return false;
    }

    static bool remove(CValue& containerValue, const CValue& indexValue) {
        CValue& c = containerValue.deref();
        const CValue& index = indexValue.deref();
        // A container as index addresses nothing, as in element() and
        // setElement(); it must not fall back to removing element 0.
        if (index.isContainer()) return false;
        if (c.isDictionary()) {
            if (!c.slot_.container) return false;
            char buffer[kTextBuffer];
            CValueMap& entries = c.slot_.container->entries;
            auto found = entries.find(textView(index, buffer));
            if (found == entries.end()) return false;
            entries.erase(found);
            c.slot_.container->forgetPosition();
            return true;
        }
        if (!c.isArray()) return false;
        int32_t position = arrayPosition(index);
        CValueContainer* data = c.slot_.container;
        if (!data || position < 0 || static_cast<size_t>(position) >= data->items.size())
            return false;
        data->items.erase(data->items.begin() + position);
        return true;
    }

    static CValue keyAt(const CValue& containerValue, int64_t position) {
        const CValue& c = containerValue.deref();
        if (position < 0 || position >= c.size()) return CValue();
        if (c.isArray()) return CValue(static_cast<int32_t>(position));
        if (!c.isDictionary()) return CValue();
        const CValueContainer& data = *c.slot_.container;
        // Step from the last position when that is closer than the start.
        if (data.cachedPosition < 0 || position < data.cachedPosition / 2) {
            data.cachedPosition = 0;
            data.cachedEntry = data.entries.begin();
        }
        for (; data.cachedPosition < position; ++data.cachedPosition) ++data.cachedEntry;
        for (; data.cachedPosition > position; --data.cachedPosition) --data.cachedEntry;
        return CValue(data.cachedEntry->first);
    }

private:
    // The script assignment for a source that is already a private copy.
    static void assignMoved(CValue& destinationValue, CValue&& value) {
        CValue& destination = destinationValue.deref();
        if (destination.locked_ && destination.type() != value.type()) return;
        destination.takeContent(std::move(value));
    }

    static bool storeInDictionary(CValue& c, const CValue& index, CValue&& value) {
        char buffer[kTextBuffer];
        std::string_view key = textView(index, buffer);
        if (value.isNone()) {
            if (CValueContainer* data = c.slot_.container) {
                auto found = data->entries.find(key);
                if (found != data->entries.end()) {
                    data->entries.erase(found);
                    data->forgetPosition();
                }
            }
            return true;
        }
        CValueContainer& data = c.container();
        auto found = data.entries.find(key);
        if (found == data.entries.end()) {
            data.entries.emplace(std::string(key), std::move(value));
            data.forgetPosition();
        } else {
            assignMoved(found->second, std::move(value));
        }
        checkLimit(static_cast<int64_t>(data.entries.size()));
        return true;
    }

    static bool storeInArray(CValue& c, const CValue& index, CValue&& value) {
        int32_t position = arrayPosition(index);
        size_t size = c.items().size();
        if (position < 0 || static_cast<size_t>(position) > size) return false;
        if (static_cast<size_t>(position) < size) {
            assignMoved(c.slot_.container->items[position], std::move(value));
            return true;
        }
        std::vector<CValue>& items = c.container().items;
        items.push_back(std::move(value));
        checkLimit(static_cast<int64_t>(items.size()));
        return true;
    }
};

// --- construction ---

int32_t truncateToInt32(double d) {
    if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(d);
}

CValue::CValue(double value) {
    slot_.number = clampFloat(value);
    int_ = truncateToInt32(slot_.number);
    setType(ValueType::Float);
}

CValue::CValue(std::string text) {
    new (&slot_.text) std::string(std::move(text));
    setType(ValueType::String);
}

CValue::CValue(ValueType type) {
    if (type == ValueType::String || type == ValueType::Error) {
        new (&slot_.text) std::string();
    } else if (type == ValueType::Array || type == ValueType::Dictionary) {
        slot_.container = nullptr;
    } else if (type == ValueType::Reference) {
        type = ValueType::None;  // a reference needs a target
    }
    setType(type);
}

CValue::CValue(const CValue& source, bool asReference) {
    if (!asReference) {
        *this = source;
        return;
    }
    slot_.target = const_cast<CValue*>(&source.deref());
    setType(ValueType::Reference);
}


CValue CValue::arithmeticResult(double value) {
    CValue result(value);
    result.int_ = truncateToInt32(nudgeAwayFromZero(result.slot_.number));
    return result;
}

CValue CValue::error(std::string message) {
    CValue result;
    result.setError(std::move(message));
    return result;
}

const CValue& CValue::noneValue() {
    static const CValue none;
    return none;
}

void CValue::setError(std::string message) {
    if (holdsText()) {
        slot_.text = std::move(message);
    } else {
        release();
        new (&slot_.text) std::string(std::move(message));
    }
    int_ = 0;
    setType(ValueType::Error);
}

void CValue::replaceFrom(const CValue& other) { takeContent(CValue(other)); }

void CValue::replaceFrom(CValue&& other) noexcept { takeContent(std::move(other)); }

void CValue::takeContent(CValue&& source) {
    if (holdsText() && source.holdsText()) {
        slot_.text = std::move(source.slot_.text);
        int_ = source.int_;
        type_ = source.type_;
        source.release();
        return;
    }
    // The old content goes last: `source` may live inside this container.
    CValue old;
    old.moveFrom(*this);
    moveFrom(source);
}

void CValue::copyContainerFrom(const CValue& source) {
    slot_.container = makeContainer(*source.slot_.container);
}

CValueContainer& CValue::container() {
    if (!slot_.container) slot_.container = makeContainer();
    return *slot_.container;
}

// --- text and truth ---

std::string CValue::text() const {
    char buffer[kTextBuffer];
    return std::string(textView(*this, buffer));
}

void CValue::appendText(std::string& out) const {
    char buffer[kTextBuffer];
    out.append(textView(*this, buffer));
}

bool CValue::truth() const {
    const CValue& v = deref();
    return v.type() == ValueType::String ? !v.slot_.text.empty() : v.int_ != 0;
}

bool CValue::isFalse() const {
    const CValue& v = deref();
    if (v.isNoneOrError()) return false;
    return v.type() == ValueType::String ? v.slot_.text.empty() : v.int_ == 0;
}

// --- assignment ---

const CValue& CValue::assign(const CValue& sourceValue) {
    CValue& destination = deref();
    const CValue& source = sourceValue.deref();
    if (&destination == &source) return destination;
    if (destination.locked_ && destination.type() != source.type()) return incompatibleError();
    if (destination.holdsNothingOwned() && source.holdsNothingOwned()) {
        destination.copyPlain(source);
        return destination;
    }
    // Copy first: the source may be an element of the destination's container.
    destination.takeContent(CValue(source));
    return destination;
}

const CValue& CValue::assign(CValue&& source) {
    if (source.isReference()) return assign(static_cast<const CValue&>(source));
    CValue& destination = deref();
    if (&destination == &source) return destination;
    if (destination.locked_ && destination.type() != source.type()) return incompatibleError();
    if (destination.holdsNothingOwned() && source.holdsNothingOwned())
        destination.copyPlain(source);  // nothing to move: the fields are the value
    else
        destination.takeContent(std::move(source));
    return destination;
}

// --- arithmetic ---

CValue CValue::add(const CValue& right) const { return arithmetic(*this, right, Op::Add); }
CValue CValue::sub(const CValue& right) const { return arithmetic(*this, right, Op::Sub); }
CValue CValue::mul(const CValue& right) const { return arithmetic(*this, right, Op::Mul); }
CValue CValue::div(const CValue& right) const { return arithmetic(*this, right, Op::Div); }
CValue CValue::mod(const CValue& right) const { return arithmetic(*this, right, Op::Mod); }
CValue CValue::pow(const CValue& right) const { return arithmetic(*this, right, Op::Pow); }

CValue CValue::neg() const {
    const CValue& v = deref();
    switch (v.type()) {
        case ValueType::None: return error(kUntyped);
        case ValueType::Error: return v;
        case ValueType::Integer: return CValue(wrap(-int64_t{v.int_}));
        case ValueType::Float: {
            CValue result(v);
            result.slot_.number = -v.slot_.number;
            result.int_ = wrap(-int64_t{v.int_});
            return result;
        }
        default: return error(kStringNeg);
    }
}

// --- comparisons and logic ---

bool CValue::equals(const CValue& right) const { return compare(*this, right, Cmp::Eq); }
bool CValue::less(const CValue& right) const { return compare(*this, right, Cmp::Lt); }
bool CValue::lessEqual(const CValue& right) const { return compare(*this, right, Cmp::Le); }
bool CValue::greater(const CValue& right) const { return compare(*this, right, Cmp::Gt); }
bool CValue::greaterEqual(const CValue& right) const { return compare(*this, right, Cmp::Ge); }

bool CValue::logicalAnd(const CValue& a, const CValue& b) {
    if (a.isNoneOrError() || b.isNoneOrError()) return false;
    return a.truth() && b.truth();
}

bool CValue::logicalOr(const CValue& a, const CValue& b) {
    if (a.isNoneOrError() || b.isNoneOrError()) return false;
    return a.truth() || b.truth();
}

// --- elements ---

int64_t CValue::size() const {
    const CValue& v = deref();
    switch (v.type()) {
        case ValueType::Array: return static_cast<int64_t>(v.items().size());
        case ValueType::Dictionary: return static_cast<int64_t>(v.entries().size());
        case ValueType::String: return static_cast<int64_t>(v.slot_.text.size());
        default: return -1;
    }
}

const CValue& CValue::element(const CValue& index) const {
    const CValue* missing;
    const CValue* found = ValueAccess::locate(*this, index, missing);
    return found ? *found : *missing;
}

CValue* CValue::mutableElement(const CValue& index, const CValue** missing) {
    const CValue* none;
    const CValue* found = ValueAccess::locate(*this, index, none);
    if (missing) *missing = found ? nullptr : none;
    // The element belongs to this (non-const) value's container.
    return const_cast<CValue*>(found);
}

bool CValue::setElement(const CValue& index, const CValue& value) {
    // A private copy first: the value may be this container or one of its
    // elements.
    return ValueAccess::store(*this, index, CValue(value.deref()));
}

bool CValue::setElement(const CValue& index, CValue&& value) {
    if (value.isReference()) return setElement(index, static_cast<const CValue&>(value));
    return ValueAccess::store(*this, index, std::move(value));
}

bool CValue::append(CValue value) {
    if (!isArray()) return false;
    return setElement(CValue(static_cast<int32_t>(items().size())), std::move(value));
}

bool CValue::removeElement(const CValue& index) { return ValueAccess::remove(*this, index); }

void CValue::clear() {
    CValue& v = deref();
    if (v.holdsContainer() && v.slot_.container) {
        CValueContainerDeleter()(v.slot_.container);
        v.slot_.container = nullptr;
    }
}

CValue CValue::keyAt(int64_t position) const { return ValueAccess::keyAt(*this, position); }

bool CValue::swap(CValue& otherValue) {
    CValue& a = deref();
    CValue& b = otherValue.deref();
    if (&a == &b) return true;
    if (a.type_ != b.type_ && (a.locked_ || b.locked_)) return false;
    if (a.holdsContainer() && b.holdsContainer()) {
        std::swap(a.slot_.container, b.slot_.container);
        std::swap(a.type_, b.type_);
        return true;
    }
    CValue saved(std::move(a));
    a.takeContent(std::move(b));
    b.takeContent(std::move(saved));
    return true;
}

const std::vector<CValue>& CValue::items() const {
    static const std::vector<CValue> empty;
    const CValue& v = deref();
    return v.type() == ValueType::Array && v.slot_.container ? v.slot_.container->items : empty;
}

const CValueMap& CValue::entries() const {
    static const CValueMap empty;
    const CValue& v = deref();
    return v.type() == ValueType::Dictionary && v.slot_.container ? v.slot_.container->entries
                                                                   : empty;
}

std::vector<CValue>* CValue::mutableItems() {
    CValue& v = deref();
    return v.type() == ValueType::Array ? &v.container().items : nullptr;
}

// --- output lists ---

void CValArray::appendLine(std::string line) {
    append(CValue(std::move(line)));
    changed_ = true;
}

void CValArray::appendDiagnostic(const std::string& line) {
    // No limit check here: the warning would re-enter the reporter.
    if (std::vector<CValue>* items = mutableItems()) items->emplace_back(line);
    changed_ = true;
}

}  // namespace tavelin
