# make run  — install what is missing, build, start the desktop application
# make test — install what is missing, build, run every test

.PHONY: run test build deps dev web clean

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

# The web build: builds the pages and the local online service, then serves both on 127.0.0.1:8787.
web: deps
	(cd web && npx vite build --logLevel warn)
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build build --target veltrix-service -j"$$(nproc)"
	@echo "open http://127.0.0.1:8787/ in a browser (Ctrl+C stops the service)"
	build/server/veltrix-service --host 127.0.0.1 --port 8787 --pages web/dist --data out/service-data

clean:
	rm -rf build build-dev web/dist out
