// The parent's own library called "engine", as many projects have one: the game's library targets
// must not take that name.
const char* parentEngineName() {
    return "parent engine";
}
