#pragma once
// The two sets of controls that share the settings page; exactly one is shown at a time.
// "Сохранить" belongs to neither: it stays in both.

#include <vector>

class QWidget;

namespace glimra {

class TForm1;

std::vector<QWidget*> firstSettingsView(const TForm1& form);
std::vector<QWidget*> secondSettingsView(const TForm1& form);

}  // namespace glimra
