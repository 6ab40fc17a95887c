#!/bin/sh
# Spiking-network benchmark: Node vs the g++ -O2 reference. Arguments: frames warm-up rounds.
set -e
cd "$(dirname "$0")"
exec node compare.mjs "${1:-600}" "${2:-60}" "${3:-3}"
