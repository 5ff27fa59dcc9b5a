#include "ui/MainWindow_UI.h"

MainWindow_UI* MainWindow_UI::_MainWindow_UI = nullptr;

MainWindow_UI::~MainWindow_UI() {
    if (_MainWindow_UI == this) _MainWindow_UI = nullptr;
}

void MainWindow_UI::created() {
    _MainWindow_UI = this;
}
