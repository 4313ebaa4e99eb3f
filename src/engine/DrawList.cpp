/*
 * Clear and Sort have empty bodies, and the class holds no data.
 */
#include "engine/DrawList.h"

namespace engine {

void DrawList::Clear() {}

void DrawList::Sort() {}

}  // namespace engine
