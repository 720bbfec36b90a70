// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

class QButtonGroup;
class QGridLayout;

namespace talven {

enum class ChoiceLook { Radios, PushLike };

// One exclusive group of buttons for the values of one number (their texts marked for
// translation, shown translated), laid out in the grid
// `columns` to a row (all in one row for 0), named NAME0, NAME1, ... in their order; a
// button's id is its value, or its place when no values are given. The group belongs to
// the grid's widget.
QButtonGroup* AddChoiceButtons(QGridLayout* grid, const char* name,
                               std::span<const char* const> texts,
                               std::span<const std::int32_t> values, int columns,
                               ChoiceLook look);

}  // namespace talven
