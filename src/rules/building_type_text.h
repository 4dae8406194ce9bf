// The type text a building shows.
//
// Reports before format version 50 type every castle "Burg" whatever its
// stage, so after reading such a report Tavelin names the stage from the
// castle's size: by the "Castles" chapter when it has a stage for the size,
// else by the game's built-in stages.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// The castle-stage-from-size flag: set by the report loader once it read a
// report that types castles only as "Burg"; never cleared in a run.
bool castleStageFromSize();
void setCastleStageFromSize(bool on);

// The built-in stage of a castle of `size`.
const char* builtInCastleStage(int size);

// The type text of a building of `type` and `size` under the flag above.
std::string buildingTypeText(std::string_view type, int size);
// The same with the flag given.
std::string buildingTypeText(std::string_view type, int size, bool stageFromSize);

}  // namespace tavelin
