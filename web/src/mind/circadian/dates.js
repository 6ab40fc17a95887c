// Local calendar dates as the brain writes them.

const pad2 = (n) => String(n).padStart(2, '0');

/** "YYYY-MM-DD" of the local calendar date. */
export function localDateString(date) {
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

/** "2025年3月4日" form for reports. */
export function chineseDateString(date) {
  return `${date.getFullYear()}年${date.getMonth() + 1}月${date.getDate()}日`;
}

export { pad2 };
