# The two everyday commands. Everything else is plain CMake with the default preset.
.PHONY: test sanitize run build configure deps bench clean

JOBS ?= $(shell nproc)

# Compiler cache hits across clones in other folders (CI builds a fresh clone each time), also
# for the files that start with a precompiled header.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

# CI proves on every run that the benchmarks build without their peer libraries, installed or not.
ifeq ($(CI),true)
PEERS := -DNORVALIS_BENCH_PEERS=OFF
endif

deps:
	scripts/install-deps

configure: deps
	cmake --preset default $(PEERS)

build: configure
	cmake --build --preset default -j $(JOBS)

# Every test (the fuzz targets' replays of their corpora and past findings among them), one per
# process; every test program once more as a whole, its tests shuffled; then the whole suite
# once more under the sanitizers. Before the tests, the tree is configured once more (build-plain/,
# not built) without precompiled headers and benchmarks, as a clang build (the fuzz targets') and a
# machine without Google Benchmark configure it.
test: build
	mkdir -p build-plain && cmake -S . -B build-plain -G Ninja -DNORVALIS_PCH=OFF -DNORVALIS_BENCH=OFF \
	  > build-plain/configure.log || { cat build-plain/configure.log; exit 1; }
	ctest --preset default -j $(JOBS)
	scripts/run-whole build $(JOBS)
	$(MAKE) sanitize

# The whole tree with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/, and
# every test run there. The preset's ASAN_OPTIONS keep the sanitizer from tracking dynamic
# thread-local blocks through __tls_get_addr (intercept_tls_get_addr=0): this compiler's runtime
# records a wrong range for a block of a library loaded at run time under this C library, and the
# leak check at the process's end then crashes in its tracer instead of reporting.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# `make run` keeps its settings in build/run-config, where the example folder is the data folder;
# the user's own settings are not touched. Remove that folder to start again from the defaults.
RUN_CONFIG := $(CURDIR)/build/run-config

# Once build/ is configured, `make run` only brings the build up to date before it starts the program.
run:
	@test -f build/build.ninja || $(MAKE) configure
	cmake --build --preset default -j $(JOBS)
	@mkdir -p "$(RUN_CONFIG)"
	@test -f "$(RUN_CONFIG)/Norvalis2.ini" || \
	  printf '[Settings]\r\nDataPath=1\r\nDataPathCustom=%s\r\n' "$(CURDIR)/examples" > "$(RUN_CONFIG)/Norvalis2.ini"
	NORVALIS_CONFIG_HOME="$(RUN_CONFIG)" build/bin/norvalis "$(CURDIR)/examples/Projects/Beispiel.zkp"

bench:
	scripts/install-deps --bench
	cmake --preset default -DNORVALIS_BENCH_PEERS=ON
	cmake --build --preset default -j $(JOBS)
	@for b in build/bench/*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build build-sanitize build-fuzz
