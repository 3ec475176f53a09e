#include "data/SaveReport.h"

namespace {

std::string last;
int reports = 0;

}  // namespace

namespace SaveReport {

void set(const std::string& text) {
    last = text;
    ++reports;
}

const std::string& text() {
    return last;
}

int count() {
    return reports;
}

}  // namespace SaveReport
