#pragma once

// The ways off the table that the room's dialogs and the table itself share.
namespace RoomLeave {

// Leave targets: where the player goes after leaving the table.
constexpr int kTargetNone = 0;
constexpr int kTargetFactory = 1;
constexpr int kTargetShopDiamonds = 2;
constexpr int kTargetWarehouse = 3;
constexpr int kTargetFactoryProduce = 4;

// Leaves the table (197), and asks for the hall's room list (147) when the player did not come
// through a hall.
void sendLeave();
// Leaves for a target at once: 197, the leave-elsewhere flag (the answer to 197 then opens nothing),
// and the target's scene: the factory (1013), the shop on its diamond page (1008), the warehouse
// (1015) or the factory (1013) with the warehouse upgrade tab flag. False for an unknown target, which
// changes nothing.
bool leaveFor(int target);

} // namespace RoomLeave
