// The accounts page tests on their own: each test starts the real local service (see
// service-fixture.js), so no preview server is needed.
import shared from '../playwright.config.js';

export default {
  ...shared,
  testDir: '.',
  testMatch: [/accounts.*\.spec\.js$/, /signed-in.*\.spec\.js$/],
  testIgnore: [],
  webServer: undefined,
};
