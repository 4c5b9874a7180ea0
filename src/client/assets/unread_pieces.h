// The atlas pieces and arrays that no drawing reads; they may share one small blank rectangle.
#pragma once

// Packed (clang-format would give each name its own line).
// clang-format off
inline constexpr const char* unread_pieces[] = {
    "air_treatment_old", "battery", "brick", "caveman_afraid", "coal_minea", "copper", "deep_uranium", "gems",
    "gold_minea", "human", "iron_minea", "javelinasd", "military_academy", "missile", "nuke_missile",
    "parachute_opened", "standard", "torch", "trasdf", "uranium", "uranium_mine", "n", "habitations",
    "burned_bamboo", "coal_", "coal_0_", "habitation", "javelin_", "javelin_8_", "oil_", "parachute_opened_",
    "rock_", "rock_9_", "spyglass_", "sword_", "thread_", "trasdf_", "triangle1", "warehouse"};
// clang-format on
