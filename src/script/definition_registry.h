// The process-wide registries of the script loader: definitions by name and
// the texts of pseudo files.
//
// One entry per name (exact bytes); a later definition replaces an earlier
// one, with a warning unless the earlier one is part of the internal
// library. Definitions are held by shared pointers so that a run that is
// executing one keeps it alive whatever happens to the registry meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "script/definition.h"

namespace tavelin {

using DefinitionPtr = std::shared_ptr<const Definition>;

// The definition of that exact name, or null.
DefinitionPtr findDefinition(std::string_view name);
namespace definition_registry_detail {
// Read for every call from an expression, so without a call itself.
inline uint64_t generation = 1;
}  // namespace definition_registry_detail

// A number that changes whenever a definition is entered or the registry is
// emptied (never 0): while it stays, findDefinition gives the same answers.
inline uint64_t definitionGeneration() { return definition_registry_detail::generation; }
// A definition of that name exists and it is a procedure.
bool isProcedure(std::string_view name);

// Enters a finished definition under its name (word 1). `line` is where its
// header stood, for the duplicate warnings.
void registerDefinition(std::shared_ptr<Definition> definition, long line);

// Pseudo files: texts the program holds under a name.
bool hasPseudoFile(std::string_view name);
// Registers the text; false when the name is taken.
bool addPseudoFile(std::string name, std::string text);
// The text of a registered pseudo file, or null.
const std::string* pseudoFileText(std::string_view name);

// Test support: forgets all definitions and pseudo files.
void resetDefinitionRegistry();

}  // namespace tavelin
