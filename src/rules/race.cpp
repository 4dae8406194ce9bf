// Race records. The program reads a few rows of every unit's race while it
// weighs units, so those rows are found through keys interned once.
#include "rules/race.h"

#include "config/config_file.h"
#include "rules/rule_fields.h"
#include "text/latin1.h"

namespace tavelin {
namespace {

double numberAt(const CBlockBase& block, AttributeKey key) {
    AttributeView value = block.findAttribute(key);
    return value && value->isNumber() ? value->number() : 0.0;
}

}  // namespace

CRasse::CRasse() : CBlockBase("CRasse") {}

CRasse::~CRasse() = default;

std::shared_ptr<CRasse> CRasse::makeFallback() {
    auto race = std::make_shared<CRasse>();
    race->setAttribute("Einzahl", CValue("Unbekannt"));
    return race;
}

void CRasse::setFromField(std::string_view row, const CConfigFile& config, size_t j) {
    if (!hasField(config, j)) return;
    std::string text = config.text(j);
    bool startsWithDigit = !text.empty() && latin1::isDigit(text[0]);
    if (config.isString(j)) {
        // A quoted number ("5") means the number, not the 0 that reading
        // the field with its quote would give.
        setAttribute(row, startsWithDigit ? numberText(text) : CValue(std::move(text)));
    } else if (config.real(j) != 0.0 || startsWithDigit) {
        setAttribute(row, numberField(config, j));
    } else {
        setAttribute(row, CValue(std::move(text)));
    }
}

double CRasse::number(std::string_view key) const {
    AttributeKey id = findAttributeKey(key);
    return id ? numberAt(*this, id) : 0.0;
}

double CRasse::weight() const {
    static const AttributeKey key = internAttributeKey("Gewicht");
    return numberAt(*this, key);
}

double CRasse::capacity() const {
    static const AttributeKey key = internAttributeKey("Kapazit\xE4t");
    return numberAt(*this, key);
}

double CRasse::upkeep() const {
    static const AttributeKey key = internAttributeKey("Unterhalt");
    return numberAt(*this, key);
}

int CRasse::wagonPullers() const {
    static const AttributeKey key = internAttributeKey("Wagenzug");
    return static_cast<int>(numberAt(*this, key));
}

int CRasse::skillModifier(std::string_view skill) const {
    return static_cast<int>(number(skill));
}

std::string CRasse::singular() const {
    AttributeView value = findAttribute("Einzahl");
    return value ? value->text() : std::string();
}

}  // namespace tavelin
