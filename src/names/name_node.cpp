// Drawing and writing back the nodes of a name expression.
//
// Each node appends straight into the one text of its NameDraw, so a name
// costs one growing string rather than a string per node.
#include "names/name_node.h"

#include <algorithm>

#include "names/name_random.h"
#include "names/name_rule_table.h"

namespace tavelin {

void NameDraw::step() {
    if (++steps_ > kMaxSteps) throw CRNEException(kTooLong);
}

void NameDraw::enter() {
    step();
    if (++depth_ > kMaxDepth) throw CRNEException(kTooDeep);
}

void NameDraw::append(const std::string& part) {
    if (text.size() + part.size() > kMaxLength) throw CRNEException(kTooLong);
    text += part;
}

std::string CRNENode::generate() const {
    NameDraw draw;
    generateInto(draw);
    return std::move(draw.text);
}

std::string CRNENode_Literal::textForm() const {
    std::string form = text_;
    std::replace(form.begin(), form.end(), ' ', '#');
    return form;
}

void CRNENode_Literal::generateInto(NameDraw& draw) const {
    draw.step();
    draw.append(text_);
}

std::string CRNENode_Reference::textForm() const {
    return "$" + name_;
}

void CRNENode_Reference::generateInto(NameDraw& draw) const {
    draw.enter();
    if (const CRNENode* rule = findNameRule(name_)) {
        rule->generateInto(draw);
    } else {
        draw.append("-");
    }
    draw.leave();
}

std::string CRNENode_Combination::textForm() const {
    std::string form = "(";
    for (const NodePointer& child : children_) form += child->textForm();
    return form + ")";
}

void CRNENode_Combination::generateInto(NameDraw& draw) const {
    draw.enter();
    for (const NodePointer& child : children_) child->generateInto(draw);
    draw.leave();
}

std::string CRNENode_Selection::textForm() const {
    std::string form = "[";
    for (size_t i = 0; i < alternatives_.size(); ++i) {
        if (i > 0) form += '|';
        form += alternatives_[i]->textForm();
    }
    return form + "]";
}

// A maximum below the minimum would leave no count to draw from (the span
// would be zero or negative): such a selection picks exactly the minimum.
// The span is computed in 64 bits because 0..2147483647 spans 2^31 counts.
int64_t CRNENode_Selection::pickCount(int r) const {
    const int64_t minimum = std::max<int32_t>(minimum_, 0);
    const int64_t maximum = std::max<int64_t>(maximum_, minimum);
    return minimum + static_cast<int64_t>(r) % (maximum - minimum + 1);
}

void CRNENode_Selection::generateInto(NameDraw& draw) const {
    draw.enter();
    const int64_t picks = pickCount(nameRandom());
    // Without alternatives every pick adds nothing: the name part is empty.
    if (!alternatives_.empty()) {
        const int64_t count = static_cast<int64_t>(alternatives_.size());
        for (int64_t i = 0; i < picks; ++i)
            alternatives_[static_cast<size_t>(nameRandom() % count)]->generateInto(draw);
    }
    draw.leave();
}

}  // namespace tavelin
