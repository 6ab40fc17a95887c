-- wrk script: PUT the brain-state body from $BODY_FILE with the bearer token $TOKEN.
local file = assert(io.open(os.getenv("BODY_FILE"), "rb"))
wrk.method = "PUT"
wrk.body = file:read("*a")
file:close()
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("TOKEN")
