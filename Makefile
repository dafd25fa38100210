# The two everyday commands. Everything else is plain CMake with the default preset.
.PHONY: test run build configure deps bench clean

JOBS ?= $(shell nproc)

# Compiler cache hits across clones in other folders (CI builds a fresh clone each time).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

deps:
	scripts/install-deps

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

run: build
	@echo "The workbench program is not built yet; the libraries are in build/bin."

bench: 
	scripts/install-deps --bench
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	@for b in build/bench/*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build
