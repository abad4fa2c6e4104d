#pragma once
// Running a piece of a test in a child process: as a user without the
// administrator's rights (file permissions bind it), or to be killed at
// some point of its work.
#include <functional>
#include <string>

namespace prueba {

// Runs `f` in a child process and returns what it returned. When the tests
// run as the administrator, the child becomes the user "nobody" first (the
// test's folder is opened to other users for that), so that file
// permissions bind it as they bind a user.
std::string EnProcesoSinPrivilegios(const std::function<std::string()>& f);

}  // namespace prueba
