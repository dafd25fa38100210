# The two everyday commands. Everything else is plain CMake with the default preset.
.PHONY: test sanitize run build configure deps bench clean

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

# Every test (the fuzz targets' replays of their corpora and past findings among them), then
# the whole suite once more under the sanitizers.
test: build
	ctest --preset default -j $(JOBS)
	$(MAKE) sanitize

# The whole tree with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/, and
# every test run there.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# `make run` keeps its settings in build/run-config, where the example folder is the data folder;
# the user's own settings are not touched. Remove that folder to start again from the defaults.
RUN_CONFIG := $(CURDIR)/build/run-config

run: build
	@mkdir -p "$(RUN_CONFIG)"
	@test -f "$(RUN_CONFIG)/Norvalis2.ini" || \
	  printf '[Settings]\r\nDataPath=1\r\nDataPathCustom=%s\r\n' "$(CURDIR)/examples" > "$(RUN_CONFIG)/Norvalis2.ini"
	NORVALIS_CONFIG_HOME="$(RUN_CONFIG)" build/bin/norvalis "$(CURDIR)/examples/Projects/Beispiel.zkp"

bench: 
	scripts/install-deps --bench
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	@for b in build/bench/*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build build-sanitize build-fuzz
