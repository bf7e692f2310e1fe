/*
 * Starts a carried item's trip home; the trip's callback is chained behind the move, so it finds
 * the item already back.
 */
#include "levels/cleaning/store_room_cleaning/CarryTask.h"

#include "engine/Act.h"
#include "levels/kit/InputLock.h"

namespace store_room_cleaning {

void CarryTask::sendHome(Sprite* item, Vec2 home, const HomeTrip& trip) {
    item->runAction(act::seq(act::moveTo(trip.seconds, pt(home)), act::call(trip.then)));
    item->setLocalZOrder(trip.z);
    levelkit::holdInput(this, trip.lock);
}

}  // namespace store_room_cleaning
