// Small reading helpers that the entity readers share (the unknown-tag and
// unknown-child rules are in entity_rules.h).
//
// Typed fields take a record's value only when the record has the expected
// kind: a number tag given as text, or the other way round, is ignored. The
// string lists inside entities ("EFFECTS", "COMMANDS" and the like) run
// until the first record of another kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "block/attribute_store.h"
#include "block/block_base.h"
#include "block/compact_vector.h"
#include "block/hierarchy.h"
#include "block/interned_name.h"
#include "block/rare_member.h"
#include "block/report_reader.h"
#include "report/entity_rules.h"

namespace tavelin {

inline void takeNumber(const CReportReader& reader, int32_t& field) {
    if (reader.isNumbers()) field = reader.first();
}

// The text takers are out of line: inlined, the copy of a text made every
// tag reader save and restore most registers on each of its many calls.
void takeText(const CReportReader& reader, std::string& field);
void takeText(const CReportReader& reader, RareMember<std::string>& field);
void takeText(const CReportReader& reader, InternedName& field);

// The reader stands on a list header: advances past it and hands every
// following string record to `sink`; the first record of another kind
// stays current.
template <class Sink>
void readStrings(CReportReader& reader, Sink&& sink) {
    reader.advance();
    while (!reader.atEnd() && reader.isString()) {
        sink(reader);
        reader.advance();
    }
}

// A cleared vector for gathering one list while it is read. Lists are read
// once and kept for the whole run: gathered here and copied once, a list
// costs one allocation of its exact size instead of a growth sequence.
// One per element type; the lists that use one do not nest.
template <class T>
std::vector<T>& scratchList() {
    static std::vector<T> scratch;
    scratch.clear();
    return scratch;
}

// Appends the gathered entries to `into` (exact size when `into` was empty).
template <class T>
void appendList(std::vector<T>& into, const std::vector<T>& read) {
    if (read.empty()) return;
    if (into.empty()) {
        into.assign(read.begin(), read.end());
    } else {
        into.insert(into.end(), read.begin(), read.end());
        into.shrink_to_fit();
    }
}

template <class T>
void appendList(CompactVector<T>& into, const std::vector<T>& read) {
    if (read.empty()) return;
    if (into.empty()) {
        into.assign(read.begin(), read.end());
    } else {
        into.append(read.begin(), read.end());
    }
}

// The emptied scratch batch in which a typed block of kind `Block` gathers
// the records it keeps as attributes until it takes them at its end. One
// per kind: blocks of one kind do not nest.
template <class Block>
AttributeBatch& recordBatch() {
    static AttributeBatch batch;
    return batch;
}

// The class and type names of the typed blocks of kind `Block`, interned
// when the first of them is built (as the names always were).
template <class Block>
const CBlockBase::Identity& identityOf(std::string_view className, std::string_view typeName) {
    static const CBlockBase::Identity identity = CBlockBase::identity(className, typeName);
    return identity;
}

// The key of "runde", the turn that buildings and ships are marked with.
// Interned on first use, when the first of them is read, as it always was.
inline AttributeKey roundKey() {
    static const AttributeKey key = internAttributeKey("runde");
    return key;
}

// readStrings that appends the texts to `into`.
void readStringList(CReportReader& reader, std::vector<std::string>& into);

// The body of a block whose only child of its own is "EFFECTS" (buildings,
// ships, borders): tag lines go to `readTag`, the effects to `effects`,
// children the hierarchy lists for the block (`children` asks) become
// generic sub-blocks, and any other header ends the block and stays
// current.
template <class ReadTag>
void readEntityBody(CBlockBase& block, CReportReader& reader, ChildQuestion& children,
                    RareMember<std::vector<std::string>>& effects, ReadTag&& readTag) {
    while (!reader.atEnd()) {
        if (!reader.isHeader()) {
            readTag(reader);
            reader.advance();
        } else if (reader.name() == "EFFECTS") {
            readStringList(reader, effects.edit());
        } else if (!readGenericChild(block, reader, children)) {
            break;
        }
    }
}

}  // namespace tavelin
