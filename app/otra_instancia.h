#pragma once
// Start-up's wait for another copy of the program to end.
#include <functional>

class OtherInstance;

// Asks up to four times whether another copy runs, with one wait of
// `esperaMs` between questions (three waits in all). TRUE when the other
// copy still runs at the fourth question: the program then ends silently.
bool OtraInstanciaSigue(const OtherInstance& instancia, const std::function<void(int)>& dormir,
                        int esperaMs = 1000);
