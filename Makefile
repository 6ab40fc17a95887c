# make run  — install what is missing, build, start the desktop application
# make test — install what is missing, build, run every test

.PHONY: run test build deps dev clean

run:
	scripts/run.sh

test:
	scripts/test.sh

deps:
	scripts/install-deps.sh

build: deps
	scripts/build.sh

# Pages from the development server on port 5173, host built to load them from there.
dev: deps
	cmake -S . -B build-dev -DVELTRIX_DEV_SERVER=ON >/dev/null && cmake --build build-dev -j"$$(nproc)"
	(cd web && npx vite --port 5173 --strictPort) & sleep 2; build-dev/host/veltrix-desktop

clean:
	rm -rf build build-dev web/dist out
