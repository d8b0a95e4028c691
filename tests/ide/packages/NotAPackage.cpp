// A shared library that is not a package: it exports none of the entry points.
extern "C" int NotAPackageAnswer() {
    return 42;
}
