#pragma once

// Response factories enter ConnManager's table by message group: each group's source file defines one
// function that registers its classes (ConnManager::RegistClass(id, &SomeResponse::GetCurrentResponse)),
// declared here. RegisterResponseGroups, called when a ConnManager is created, is the one list of those
// calls; a message id whose class is not registered is dropped on arrival.
void RegisterResponseGroups();

void RegisterAccountResponses();
void RegisterPlayerResponses();
void RegisterLetterResponses();
void RegisterSocialResponses();
void RegisterHallResponses();
void RegisterRoomResponses();
void RegisterGameResponses();
void RegisterBuildingResponses();
void RegisterCardResponses();
void RegisterShopResponses();
void RegisterPaymentResponses();
void RegisterTaskResponses();
void RegisterStageResponses();
void RegisterRewardResponses();
void RegisterHornResponses();
