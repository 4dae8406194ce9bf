// Registration of the unit, ship and building objects; see entity_objects.h.
#include "objects/entity_objects.h"

#include "objects/building_object.h"
#include "objects/object_registry.h"
#include "objects/report_economy.h"
#include "objects/ship_object.h"
#include "objects/unit_object.h"

namespace tavelin {

void installEntityObjects() {
    registerObject("unit", unitObject);
    registerObject("einheit", unitObject);
    registerObject("ship", shipObject);
    registerObject("schiff", shipObject);
    registerObject("building", buildingObject);
    registerObject("burg", buildingObject);
    installEconomy();
}

}  // namespace tavelin
