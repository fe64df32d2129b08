#pragma once

class DispatchTable;

// The dispatcher's rows enter its table by message group: each group's source file defines one
// function that adds the rows of its answers (DispatchTable::add and the others), declared here.
// RegisterDispatchGroups, called once when the dispatcher first hands on an answer, is the one list
// of those calls; an answer whose id has no row is ignored.
void RegisterDispatchGroups(DispatchTable& table);

void RegisterAccountDispatch(DispatchTable& table);
void RegisterPlayerDispatch(DispatchTable& table);
void RegisterLetterDispatch(DispatchTable& table);
void RegisterSocialDispatch(DispatchTable& table);
void RegisterHallDispatch(DispatchTable& table);
void RegisterRoomDispatch(DispatchTable& table);
void RegisterGameDispatch(DispatchTable& table);
void RegisterBuildingDispatch(DispatchTable& table);
void RegisterCardDispatch(DispatchTable& table);
void RegisterShopDispatch(DispatchTable& table);
void RegisterPaymentDispatch(DispatchTable& table);
void RegisterTaskDispatch(DispatchTable& table);
void RegisterStageDispatch(DispatchTable& table);
void RegisterRewardDispatch(DispatchTable& table);
void RegisterHornDispatch(DispatchTable& table);
