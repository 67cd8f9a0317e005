#pragma once
// A pick box's list as the operator finds it, closed again afterwards: after leaving the box and entering it
// again by Tab, after a click on its arrow, after Alt+Down.
#include <QStringList>

class QComboBox;

QStringList pickListOnEntering(QComboBox* box);
QStringList pickListOpenedByMouse(QComboBox* box);
QStringList pickListOpenedByKeyboard(QComboBox* box);
