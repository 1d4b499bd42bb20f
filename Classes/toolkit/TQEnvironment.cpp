#include "TQEnvironment.h"

// Stand-in until the environment with the host bridge lands; it only answers the package name.

TQEnvironment* TQEnvironment::getInstance() {
    static TQEnvironment environment;
    return &environment;
}

std::string TQEnvironment::getPackageName() { return packageName; }

void TQEnvironment::setPackageName(const std::string& name) { packageName = name; }
