// The system's hosting pages: the handler of each (defined in its own page_*.cpp file) and the
// function that registers them all.
#pragma once
#include "platform/asp.h"

namespace qv::host {

// Registers every hosting page of the system with its name and access (the list is in pages.cpp).
void RegisterAllPages();

void MainPage(Request& request, Response& response);     // page_main.cpp
void SysInfoPage(Request& request, Response& response);  // page_sysinfo.cpp

}  // namespace qv::host
